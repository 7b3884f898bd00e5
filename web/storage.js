// The player's folder in a browser (built into bandbrawl.js with --pre-js).
//
// The game reads and writes its documents in /save, a folder in memory. Before
// the game starts, the folder is filled from the browser's own storage
// (IndexedDB); after every save the game commits, the whole folder is copied
// back in one IndexedDB transaction, so a reload or a closed tab in the middle
// of a copy leaves the stored folder as it was before that save or after it,
// never between. A save counts as done when its copy has finished.
//
// A browser that refuses storage (private windows of some browsers, a full
// quota) leaves /save unwritable: the game then plays from the shipped
// documents and says "Progress could not be saved!", as on a full disk. A
// copy that fails later does the same until a retry succeeds.
//
// The page hears every change as a "bandbrawl-saves" event on window, with
// detail.state one of "loaded", "refused", "committed", "synced", "failed".
var BB_SAVE_FOLDER = '/save';

Module['bbSaves'] = {
  state: 'loading',  // loading, ready, refused, failing
  syncing: false,    // a copy into IndexedDB is under way
  dirty: false,      // a commit came since the copy under way began
  retryDelay: 0,
  log: [],           // what went wrong with stored entries, for a look from the console
};

function bbSavesEvent(state, extra) {
  var detail = {state: state};
  for (var k in extra || {}) detail[k] = extra[k];
  if (typeof window !== 'undefined' && typeof CustomEvent !== 'undefined')
    window.dispatchEvent(new CustomEvent('bandbrawl-saves', {detail: detail}));
}

function bbSavesRefused(why) {
  var saves = Module['bbSaves'];
  console.warn('bandbrawl: the browser refuses to keep the game\'s progress (' + why + '); playing from the shipped documents');
  saves.state = 'refused';
  try { FS.unmount(BB_SAVE_FOLDER); } catch (e) {}
  try { FS.chmod(BB_SAVE_FOLDER, 365 /* 0555 */); } catch (e) {}
  bbSavesEvent('refused', {why: String(why)});
}

// One stored entry back into the folder. An entry that is not a whole file
// record is logged and its bytes, where there are any, kept aside as
// "<name>.bad"; the game then seeds the document from the shipped one.
function bbSavesRestore(key, value) {
  var saves = Module['bbSaves'];
  var prefix = BB_SAVE_FOLDER + '/';
  if (typeof key !== 'string' || key.indexOf(prefix) !== 0) return;
  var name = key.substring(prefix.length);
  if (!name || name.indexOf('/') >= 0 || name === '.' || name === '..') {
    saves.log.push('skipped stored entry "' + key + '"');
    return;
  }
  // IDBFS stores a file's bytes as the typed array the file system held
  // (an Int8Array for what the game wrote).
  var bytes = null;
  var contents = value && value.contents;
  var whole = ArrayBuffer.isView(contents);
  if (whole) bytes = new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
  else if (contents instanceof ArrayBuffer) bytes = new Uint8Array(contents);
  else if (typeof contents === 'string') bytes = new TextEncoder().encode(contents);
  var isFile = value && typeof value.mode === 'number' && FS.isFile(value.mode);
  if (value && typeof value.mode === 'number' && FS.isDir(value.mode)) return;  // no folders of ours in there
  var path = prefix + name;
  if (!isFile || !whole) {
    var why = 'stored entry "' + key + '" is damaged (' + (isFile ? 'contents' : 'not a file') + ')';
    if (bytes) {
      FS.writeFile(path + '.bad', bytes);
      why += '; kept as ' + path + '.bad';
    }
    console.error('bandbrawl: ' + why + '; the shipped document is used instead');
    saves.log.push(why);
    return;
  }
  FS.writeFile(path, bytes);
  var when = value.timestamp instanceof Date && !isNaN(value.timestamp.getTime()) ? value.timestamp : new Date();
  FS.utime(path, when.getTime(), when.getTime());
}

// Fills the folder from IndexedDB, entry by entry (IDBFS's own loader gives
// up on the first damaged entry).
function bbSavesLoad(done) {
  var saves = Module['bbSaves'];
  FS.mkdir(BB_SAVE_FOLDER);
  if (typeof indexedDB === 'undefined') {
    bbSavesRefused('no IndexedDB');
    return done();
  }
  try {
    FS.mount(IDBFS, {}, BB_SAVE_FOLDER);
  } catch (e) {
    bbSavesRefused(e);
    return done();
  }
  var finished = false;
  function finish(error) {
    if (finished) return;
    finished = true;
    if (error) {
      bbSavesRefused(error);
    } else {
      saves.state = 'ready';
      bbSavesEvent('loaded', {files: FS.readdir(BB_SAVE_FOLDER).filter(function (n) { return n[0] !== '.'; })});
    }
    done();
  }
  try {
    IDBFS.getDB(BB_SAVE_FOLDER, function (err, db) {
      if (err) return finish(err);
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
      } catch (e) {
        return finish(e);
      }
      var entries = [];
      tx.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        entries.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = function () {
        try {
          entries.forEach(function (kv) { bbSavesRestore(kv[0], kv[1]); });
        } catch (e) {
          return finish(e);
        }
        finish(null);
      };
      tx.onerror = function (e) {
        e.preventDefault();
        finish(tx.error || 'read failed');
      };
      tx.onabort = function () { finish(tx.error || 'read aborted'); };
    });
  } catch (e) {
    finish(e);
  }
}

// After a commit: copies the folder into IndexedDB. Copies never overlap; a
// commit during a copy is taken by one more copy after it.
function bbSavesSync() {
  var saves = Module['bbSaves'];
  if (saves.state === 'refused') return;
  if (saves.syncing) {
    saves.dirty = true;
    return;
  }
  saves.syncing = true;
  saves.dirty = false;
  FS.syncfs(false, function (err) {
    saves.syncing = false;
    if (err) {
      if (saves.state !== 'failing') {
        console.error('bandbrawl: cannot keep the progress in the browser\'s storage (' + err + '); trying again later');
        saves.retryDelay = 1000;
        // The game sees an unwritable folder, keeps its changes in memory and warns.
        try { FS.chmod(BB_SAVE_FOLDER, 365 /* 0555 */); } catch (e) {}
      } else {
        saves.retryDelay = Math.min(saves.retryDelay * 2, 60000);
      }
      saves.state = 'failing';
      bbSavesEvent('failed', {why: String(err)});
      setTimeout(bbSavesSync, saves.retryDelay);
      return;
    }
    if (saves.state === 'failing') {
      console.info('bandbrawl: the browser keeps the progress again');
      try { FS.chmod(BB_SAVE_FOLDER, 493 /* 0755 */); } catch (e) {}
    }
    saves.state = 'ready';
    if (saves.dirty) return bbSavesSync();
    bbSavesEvent('synced');
  });
}

// Called by the game (engine::SavesCommitted) once a commit has finished.
Module['bbSavesCommitted'] = function () {
  bbSavesEvent('committed');
  bbSavesSync();
};

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  addRunDependency('bb-saves');
  bbSavesLoad(function () { removeRunDependency('bb-saves'); });
});
