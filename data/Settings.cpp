/*
 * Carries the player's settings between the "Settings" document and the static fields of Settings
 * and the bindings in Controls. Load starts from the defaults and lays over them each value that
 * passes its check, so a missing row leaves its default as the starting value. Save writes
 * everything back in one transaction, under the row ids and attribute names that Load looks for.
 * Neither of them touches the mixer: ApplyVolumes has to be called before loaded or changed
 * volumes are heard.
 */
#include "data/Settings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Controls.h"
#include "data/IOUntility.h"
#include "data/XmlManager.h"
#include "data/XmlText.h"
#include "data/XmlTransaction.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/input/Scancode.h"

namespace {

constexpr const char* kOptions = "/Settings/option";
constexpr const char* kBindings = "/Settings/binding";
// The values are both the row ids in the document and the indexes into kOptionNames, whose first
// entry only fills place 0. Renumbering them would misread files already saved.
enum Option { kMusic = 1, kSound = 2, kFullscreen = 3 };
const char* const kOptionNames[] = {"", "music", "sound", "fullscreen"};
// One name per key slot; with more slots than names, the rest would be null pointers.
const char* const kKeyAttrs[Controls::kKeySlots] = {"key1", "key2"};

void Complain(const pugi::xml_node& row, const char* attr, const std::string& why) {
  engine::Log::Warning(std::string(Settings::kDocument) + " (" + XmlManager::CopyPath(Settings::kDocument) + "): <" +
                       row.name() + " id=\"" + row.attribute("id").value() + "\"> " + attr + "=\"" +
                       row.attribute(attr).value() + "\" " + why + "; the default is used");
}

float Volume(const pugi::xml_node& row, float fallback) {
  try {
    const float v = xmltext::ToFloat(xmltext::Attr(row, "value"));
    // Written so that a NaN fails as well. A value of 1.5 is logged and the fallback returned.
    if (v >= 0 && v <= 1) return v;
    Complain(row, "value", "is not a volume from 0 to 1");
  } catch (const std::invalid_argument&) {
    Complain(row, "value", "is not a number");
  }
  return fallback;
}

// A key slot: a scancode of a key the game knows and lets the player bind (0: none).
engine::Key KeyOf(const pugi::xml_node& row, const char* attr, engine::Key fallback) {
  int code = 0;
  try {
    code = xmltext::ToInt(xmltext::Attr(row, attr));
  } catch (const std::invalid_argument&) {
    Complain(row, attr, "is not a scancode");
    return fallback;
  }
  // Zero means an empty slot and is taken before the lookup, where an Unknown key counts as an
  // error.
  if (code == 0) return engine::Key::Unknown;
  const engine::Key k = engine::KeyFromScancode(code);
  // The code must also map back to itself, so the scancode accepted here is the one Save would
  // write.
  if (k == engine::Key::Unknown || !Controls::Bindable(k) || engine::ScancodeFromKey(k) != code) {
    Complain(row, attr, "is not a key that can be bound");
    return fallback;
  }
  return k;
}

engine::PadButton PadOf(const pugi::xml_node& row, engine::PadButton fallback) {
  const std::string name = xmltext::Attr(row, "pad");
  // An empty name means no button, which is how Save writes it, so nothing is logged.
  if (name.empty()) return engine::PadButton::Count;
  const engine::PadButton b = engine::PadButtonFromName(name);
  if (b == engine::PadButton::Count || !Controls::Bindable(b)) {
    Complain(row, "pad", "is not a button that can be bound");
    return fallback;
  }
  return b;
}

// Ids are compared as text: "03" is not row 3. The nodes are handles into the list's document, so
// the list must outlive the result.
std::vector<pugi::xml_node> Rows(const XmlNodeList& list, int id) {
  std::vector<pugi::xml_node> out;
  for (const pugi::xml_node& n : list)
    if (xmltext::Attr(n, "id") == std::to_string(id)) out.push_back(n);
  return out;
}

void Add(std::vector<XmlChange>& changes, int id, const char* key, const std::string& value) {
  changes.push_back({id, key, value});
}

}  // namespace

void Settings::Reset() {
  musicVolume = 1;
  soundVolume = 1;
  fullscreen = false;
  Controls::ResetDefaults();
}

void Settings::Load() {
  // Has to come first: the current volumes serve as fallbacks below, and full screen keeps its
  // value when its row is bad.
  Reset();
  // Until the player changes something the shipped defaults are read and no file is written.
  const bool own = IOUntility::isFileExists(XmlManager::CopyPath(kDocument));
  // GetXml would create the player's file when there is none, so it is called only when one
  // exists.
  auto read = [own](const char* path) { return own ? XmlManager::GetXml(kDocument, path) : XmlManager::GetShipped(kDocument, path); };
  const XmlNodeList options = read(kOptions);
  // With repeated rows the last valid one wins: 0.5 followed by 2 leaves 0.5.
  for (const pugi::xml_node& row : Rows(options, kMusic)) musicVolume = Volume(row, musicVolume);
  for (const pugi::xml_node& row : Rows(options, kSound)) soundVolume = Volume(row, soundVolume);
  for (const pugi::xml_node& row : Rows(options, kFullscreen)) {
    const std::string v = xmltext::Attr(row, "value");
    if (v == "0" || v == "1")
      fullscreen = v == "1";
    else
      Complain(row, "value", "is not 0 or 1");
  }

  // Each action's row in turn; a key an earlier one has is not taken twice.
  const XmlNodeList bindings = read(kBindings);
  // Shared by all actions and slots, so an action's second key may not repeat its first either.
  std::vector<engine::Key> taken;
  std::vector<engine::PadButton> takenPads;
  for (int i = 0; i < kControlActionCount; ++i) {
    const auto a = static_cast<ControlAction>(i);
    const Controls::Binding fallback = Controls::Default(a);
    Controls::Binding b = fallback;
    // Row ids start at 1, so action 0 is row 1. The ids follow the order of ControlAction, and
    // reordering it would hand saved bindings to other actions.
    const std::vector<pugi::xml_node> rows = Rows(bindings, i + 1);
    // Only the first row of an action counts. Without one the node is empty, tests false, and the
    // defaults stay.
    const pugi::xml_node row = rows.empty() ? pugi::xml_node() : rows.front();
    for (int slot = 0; slot < Controls::kKeySlots; ++slot) {
      auto& key = b.keys[static_cast<size_t>(slot)];
      if (row) key = KeyOf(row, kKeyAttrs[slot], key);
      // Defaults are checked too: if action 0 was given the default key of action 1, and action 1
      // has no row, that slot of action 1 ends up empty without a log line.
      if (key != engine::Key::Unknown && std::count(taken.begin(), taken.end(), key)) {
        if (row) Complain(row, kKeyAttrs[slot], "is bound already");
        key = engine::Key::Unknown;
      }
      if (key != engine::Key::Unknown) taken.push_back(key);
    }
    if (!Controls::HasPadButton(a)) {
      // Whatever the row says about a pad is not read for such an action.
      b.pad = engine::PadButton::Count;
    } else {
      if (row) b.pad = PadOf(row, b.pad);
      if (b.pad != engine::PadButton::Count && std::count(takenPads.begin(), takenPads.end(), b.pad)) {
        if (row) Complain(row, "pad", "is bound already");
        b.pad = engine::PadButton::Count;
      }
      if (b.pad != engine::PadButton::Count) takenPads.push_back(b.pad);
    }
    Controls::Set(a, b);
  }
}

bool Settings::Save() {
  std::vector<XmlChange> options;
  auto option = [&](int id, const std::string& value) {
    Add(options, id, "name", kOptionNames[id]);
    Add(options, id, "value", value);
  };
  // Rounded to hundredths, so 0.333 is saved as 0.33.
  option(kMusic, xmltext::FromFloat(std::round(musicVolume * 100) / 100));
  option(kSound, xmltext::FromFloat(std::round(soundVolume * 100) / 100));
  option(kFullscreen, fullscreen ? "1" : "0");
  std::vector<XmlChange> bindings;
  for (int i = 0; i < kControlActionCount; ++i) {
    const auto a = static_cast<ControlAction>(i);
    const Controls::Binding& b = Controls::Get(a);
    Add(bindings, i + 1, "action", Controls::Name(a));
    for (int slot = 0; slot < Controls::kKeySlots; ++slot)
      Add(bindings, i + 1, kKeyAttrs[slot], xmltext::FromInt(engine::ScancodeFromKey(b.keys[static_cast<size_t>(slot)])));
    // Count, meaning no button, is saved as an empty text, which PadOf turns back into Count.
    Add(bindings, i + 1, "pad", b.pad == engine::PadButton::Count ? "" : engine::PadButtonName(b.pad));
  }
  // Options and bindings share one transaction, so they are committed together.
  XmlTransaction t;
  t.SetXml(kDocument, kOptions, options);
  t.SetXml(kDocument, kBindings, bindings);
  return t.Commit();
}

void Settings::ApplyVolumes(engine::Engine& engine) {
  auto& mixer = engine.service<engine::AudioMixer>();
  mixer.SetGroupVolume(engine::AudioGroup::Music, musicVolume);
  mixer.SetGroupVolume(engine::AudioGroup::Voice, soundVolume);
  mixer.SetGroupVolume(engine::AudioGroup::Effect, soundVolume);
}
