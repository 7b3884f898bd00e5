// The settings document: the shipped defaults, changes saved as scancodes and
// read back, a damaged copy set aside, and single bad values logged.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>

#include "core/Controls.h"
#include "data/Settings.h"
#include "support/EngineHarness.h"
#include "support/XmlStoreFixture.h"

using engine::Key;
using engine::PadButton;

namespace {

// Reads the real document from the source tree, so the tests check what is shipped and not a copy
// of it kept here. If the file cannot be opened the result is empty.
std::string Shipped() {
  std::ifstream in(BB_SOURCE_DIR "/xml/Settings.xml");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Bindings and options are static and outlive a test, so they are reset both before and after each
// one.
class SettingsDocument : public testing_support::XmlStoreFixture {
 protected:
  void SetUp() override {
    XmlStoreFixture::SetUp();
    shipped["xml/Settings"] = Shipped();
    Settings::Reset();
  }
  void TearDown() override {
    Settings::Reset();
    XmlStoreFixture::TearDown();
  }
  // Finds a row by its id through XPath, for example /Settings/binding[@id='5'] for Attack. The
  // node belongs to doc and is valid only as long as doc is. Without a match it is a null node,
  // whose attributes read as empty.
  pugi::xml_node Row(pugi::xml_document& doc, const char* element, int id) {
    const std::string path = std::string("/Settings/") + element + "[@id='" + std::to_string(id) + "']";
    return doc.select_node(path.c_str()).node();
  }
};

TEST_F(SettingsDocument, TheShippedOneHoldsTheDefaultsAndNothingIsWrittenUntilAChange) {
  // With every binding already at its default, a Load that did nothing would pass, so one is
  // changed first.
  Controls::BindKey(ControlAction::Attack, 0, Key::L);  // whatever the last run left
  Settings::Load();
  for (int i = 0; i < kControlActionCount; ++i) {
    const auto a = static_cast<ControlAction>(i);
    EXPECT_EQ(Controls::Get(a).keys, Controls::Default(a).keys) << Controls::Name(a);
    EXPECT_EQ(Controls::Get(a).pad, Controls::Default(a).pad) << Controls::Name(a);
  }
  EXPECT_EQ(Settings::musicVolume, 1);
  EXPECT_EQ(Settings::soundVolume, 1);
  EXPECT_FALSE(Settings::fullscreen);
  // Loading alone must not leave a copy in the folder; only Save may create it.
  EXPECT_FALSE(IOUntility::isFileExists(XmlManager::CopyPath("Settings")));
}

TEST_F(SettingsDocument, ChangesAreSavedAsScancodesAndComeBack) {
  Settings::Load();
  Controls::BindKey(ControlAction::Attack, 0, Key::K);  // K was the knapsack's: it takes J in exchange
  // Slot 0 is saved as key1 and slot 1 as key2, so this one must turn up in key2 below.
  Controls::BindKey(ControlAction::Skill1, 1, Key::Keypad1);
  Controls::BindPad(ControlAction::Pause, PadButton::RightShoulder);
  Settings::musicVolume = 0.3f;
  Settings::soundVolume = 0;
  Settings::fullscreen = true;
  ASSERT_TRUE(Settings::Save());

  // The file is parsed directly, so a mistake that writing and reading share cannot hide.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(XmlManager::CopyPath("Settings").c_str()));
  EXPECT_STREQ(Row(doc, "binding", 5).attribute("key1").value(), "14");  // SDL_SCANCODE_K
  EXPECT_STREQ(Row(doc, "binding", 10).attribute("key1").value(), "13");  // SDL_SCANCODE_J
  EXPECT_STREQ(Row(doc, "binding", 6).attribute("key2").value(), "89");  // SDL_SCANCODE_KP_1
  EXPECT_STREQ(Row(doc, "binding", 9).attribute("pad").value(), "RightShoulder");
  // The short form is expected; printing the float with all its digits would give 0.300000012.
  EXPECT_STREQ(Row(doc, "option", 1).attribute("value").value(), "0.3");
  EXPECT_STREQ(Row(doc, "option", 3).attribute("value").value(), "1");

  // Back to the defaults first, so the values checked next can only have come from the file.
  Settings::Reset();
  Settings::Load();
  EXPECT_EQ(Controls::Get(ControlAction::Attack).keys[0], Key::K);
  EXPECT_EQ(Controls::Get(ControlAction::Knapsack).keys[0], Key::J);
  EXPECT_EQ(Controls::Get(ControlAction::Skill1).keys[1], Key::Keypad1);
  EXPECT_EQ(Controls::Get(ControlAction::Pause).pad, PadButton::RightShoulder);
  EXPECT_FLOAT_EQ(Settings::musicVolume, 0.3f);
  EXPECT_EQ(Settings::soundVolume, 0);
  EXPECT_TRUE(Settings::fullscreen);
}

TEST_F(SettingsDocument, ADamagedCopyIsSetAsideAndTheDefaultsUsed) {
  // Cut off inside a tag. The readable part says 0.2, so a volume of 1 shows that nothing of the
  // damaged copy was used.
  WriteCopy("Settings", "<Settings><option id=\"1\" name=\"music\" value=\"0.2\"");
  testing_support::LogCapture log;
  Settings::Load();
  EXPECT_EQ(Settings::musicVolume, 1);
  EXPECT_EQ(Controls::Get(ControlAction::Attack).keys[0], Key::J);
  EXPECT_TRUE(IOUntility::isFileExists(XmlManager::CopyPath("Settings") + ".bad"));
  EXPECT_TRUE(log.Contains("Settings")) << "the log names the document";
}

// One value that does not read takes its default, named in the log; the rest stay.
TEST_F(SettingsDocument, ABadValueIsLoggedAndTakesItsDefault) {
  struct Case {
    const char* what;
    const char* element;
    int id;
    const char* attr;
    const char* value;
    std::function<bool()> holds;
  };
  // The numbers are SDL scancodes: 41 is Escape and 13 is J. In the case of the key bound twice, J
  // already belongs to Attack, whose row comes first, so Skill1 ends up with no key at all and
  // does not fall back to its default. In the other cases the default returns.
  const Case cases[] = {
      {"not a number", "binding", 5, "key1", "J", [] { return Controls::Get(ControlAction::Attack).keys[0] == Key::J; }},
      {"no such key", "binding", 5, "key1", "999", [] { return Controls::Get(ControlAction::Attack).keys[0] == Key::J; }},
      {"Escape cannot be bound", "binding", 9, "key1", "41",
       [] { return Controls::Get(ControlAction::Pause).keys[0] == Key::P; }},
      {"a key bound twice goes from the later action", "binding", 6, "key1", "13",
       [] { return Controls::Get(ControlAction::Skill1).keys[0] == Key::Unknown; }},
      {"the d-pad walks", "binding", 5, "pad", "DPadUp",
       [] { return Controls::Get(ControlAction::Attack).pad == PadButton::South; }},
      {"no such button", "binding", 5, "pad", "Trigger",
       [] { return Controls::Get(ControlAction::Attack).pad == PadButton::South; }},
      {"a volume above 1", "option", 1, "value", "1.5", [] { return Settings::musicVolume == 1; }},
      {"full screen is 0 or 1", "option", 3, "value", "yes", [] { return !Settings::fullscreen; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Shipped().c_str()));
    // 15 is the scancode of L, a valid change that differs from the default. Finding it after Load
    // proves that the copy was read and not thrown out whole because of its one bad value.
    Row(doc, "binding", 2).attribute("key1").set_value("15");  // the rest stays: L walks right
    Row(doc, c.element, c.id).attribute(c.attr).set_value(c.value);
    std::ostringstream text;
    doc.save(text);
    WriteCopy("Settings", text.str());
    testing_support::LogCapture log;
    // There is no Reset between the cases, so each Load must also replace what the case before
    // left behind.
    Settings::Load();
    EXPECT_TRUE(c.holds());
    EXPECT_EQ(Controls::Get(ControlAction::Right).keys[0], Key::L);
    // The log line must quote the attribute and the bad text as they stand in the file, for
    // example key1="999", so that a player can find the place.
    EXPECT_TRUE(log.Contains(std::string(c.attr) + "=\"" + c.value + "\"")) << ::testing::PrintToString(log.lines);
  }
}

}  // namespace
