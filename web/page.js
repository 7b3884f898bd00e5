// The page around the game: checks the browser can play it, holds the one
// tab that may, keeps it offline-ready, shows the loading bar, and on the
// first tap starts the sound and asks for full screen in landscape.
'use strict';

(function () {
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var tap = document.getElementById('tap');
  var message = document.getElementById('message');
  var messageText = document.getElementById('message-text');
  var messageButton = document.getElementById('message-button');
  var canvas = document.getElementById('canvas');
  var running = false;  // the game's main loop has started
  var stopped = false;  // a message replaced the game

  function show(text, retry) {
    stopped = true;
    messageText.textContent = text;
    messageButton.hidden = !retry;
    messageButton.onclick = function () { location.reload(); };
    loading.style.display = 'none';
    tap.style.display = 'none';
    message.style.display = 'flex';
  }

  // --- can this browser play it? ------------------------------------------
  function webglMissing() {
    try {
      var c = document.createElement('canvas');
      return !(c.getContext('webgl2') || c.getContext('webgl') || c.getContext('experimental-webgl'));
    } catch (e) {
      return true;
    }
  }
  if (typeof WebAssembly !== 'object' || webglMissing()) {
    show('Band Brawl needs a browser with WebAssembly and WebGL, and this one has neither turned on: ' +
         'try a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  // The drawing buffer follows the screen's pixels, but at most two to a
  // CSS pixel: a 3x phone would fill nine times the pixels for little gain.
  var dpr = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (dpr && dpr.get && dpr.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(2, dpr.get.call(window) || 1); },
    });
  }

  // --- the game's command line, from a few known words of the address ------
  function gameArguments() {
    var args = ['--resources', '/resources', '--data-dir', '/save'];
    var q = new URLSearchParams(location.search);
    ['scene', 'level', 'seed'].forEach(function (k) {
      if (q.has(k)) args.push('--' + k, q.get(k));
    });
    if (q.has('autoplay')) {
      args.push('--autoplay');
      if (q.get('autoplay')) args.push(q.get('autoplay'));
    }
    if (q.has('campaign')) args.push('--campaign');
    if (q.has('verbose')) args.push('--verbose');
    return args;
  }

  // --- the game ------------------------------------------------------------
  var Module = window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    print: function (text) { console.log(text); },
    // The game's log lines go to the console at their own level.
    printErr: function (text) {
      if (/^\[error\]/.test(text)) console.error(text);
      else if (/^\[warning\]/.test(text)) console.warn(text);
      else console.log(text);
    },
    setStatus: function (text) {
      // The data package reports "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) fill.style.width = Math.min(100, 100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
      if (text && !m) status.textContent = text.replace('...', '…');
    },
    onAbort: function (what) {
      if (!running) {
        show('Band Brawl could not load (' + what + '). Check the connection, then try again.', true);
      } else {
        show('The game stopped (' + what + '). Reload the page to play again; the progress saved so far is kept.', true);
      }
    },
    postRun: [function () {
      running = true;
      requestAnimationFrame(function () {
        window.bbFirstFrame = performance.now();
        if (stopped) return;
        loading.style.display = 'none';
        if (!started) tap.style.display = 'flex';
      });
    }],
    // The game's run has ended (it quit): a page cannot close itself.
    bbEnded: function (code) {
      show(code === 0 ? 'Thanks for playing! Reload the page to play again.'
                      : 'The game ended with an error (' + code + '). Reload the page to play again.', code !== 0);
    },
    // The main menu's exit: the game stays at its menu; the page leaves full screen.
    bbExit: function () {
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
      if (screen.orientation && screen.orientation.unlock) {
        try { screen.orientation.unlock(); } catch (e) {}
      }
    },
  };

  // A look into the running game (app/WebInspect.h), from the console or a test.
  Module.bbInspect = {
    dump: function () { return JSON.parse(Module.UTF8ToString(Module._bandbrawl_dump()) || 'null'); },
    centre: function (path) {
      var size = Module.lengthBytesUTF8(path) + 1, p = Module._malloc(size);
      Module.stringToUTF8(path, p, size);
      var at = Module.UTF8ToString(Module._bandbrawl_centre(p));
      Module._free(p);
      return at ? at.split(' ').map(Number) : null;
    },
    frames: function () { return JSON.parse(Module.UTF8ToString(Module._bandbrawl_frames())); },
  };

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    show('The graphics stopped (the browser dropped WebGL). Reload the page to play again; your progress is kept.', true);
  });
  window.addEventListener('error', function (e) {
    // Before the game runs, an error is a failed download (the data package
    // throws from its request); after, the game logs its own and goes on.
    if (!running && !stopped) show('Band Brawl could not load its data. Check the connection, then try again.', true);
  });

  // --- the first tap: sound, full screen, landscape ---------------------------
  var started = false;
  function start(e) {
    if (started) return;
    started = true;
    tap.style.display = 'none';
    canvas.focus();
    // SDL resumes the sound on this same input; a touch also asks for full
    // screen and a landscape lock where the browser allows them. Browsers
    // that refuse keep the game's own "Turn your phone sideways" screen.
    var touch = e.pointerType === 'touch' || e.type === 'touchend';
    var root = document.documentElement;
    if (touch && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'}).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
    if (e.type !== 'keydown' && e.preventDefault) e.preventDefault();
  }
  tap.querySelector('p').textContent = matchMedia('(pointer: coarse)').matches ? 'Tap to play' : 'Click or press a key to play';
  tap.addEventListener('pointerup', start);
  window.addEventListener('keydown', function (e) { if (running) start(e); });

  // --- one tab at a time -----------------------------------------------------
  // Two tabs would each keep their own copy of the progress and overwrite
  // each other's saves, so the second one is turned away, as a second
  // desktop game on one data folder is.
  function withTheOnlyTab(play) {
    if (!navigator.locks || !navigator.locks.request) return play();
    navigator.locks.request('bandbrawl-player-data', {ifAvailable: true}, function (lock) {
      if (!lock) {
        show('Band Brawl is already open in another tab or window of this browser. ' +
             'Play on there, or close it and reload this page.', true);
        return;
      }
      play();
      return new Promise(function () {});  // held while this page lives
    }).catch(function () { play(); });
  }

  // --- offline ----------------------------------------------------------------
  // The service worker keeps every file of this build. On a first visit the
  // game waits (a moment) for it, so the downloads are kept as they arrive;
  // a newer build waiting to take over does so before the game loads.
  function withServiceWorker(next) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return next();
    var done = false;
    function go() {
      if (done) return;
      done = true;
      next();
    }
    navigator.serviceWorker.register('sw.js').then(function (reg) {
      if (reg.waiting && navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', function () { location.reload(); });
        reg.waiting.postMessage('take-over');
        return;
      }
      if (navigator.serviceWorker.controller) return go();
      navigator.serviceWorker.addEventListener('controllerchange', go);
      setTimeout(go, 3000);
    }).catch(function (e) {
      console.warn('bandbrawl: no offline copy (' + e + ')');
      go();
    });
  }

  function load() {
    var script = document.createElement('script');
    script.src = 'bandbrawl.js';
    script.onerror = function () {
      show('Band Brawl could not load. Check the connection, then try again.', true);
    };
    document.body.appendChild(script);
  }

  withServiceWorker(function () { withTheOnlyTab(load); });
})();
