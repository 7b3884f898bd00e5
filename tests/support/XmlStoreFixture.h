/*
 * Points XmlManager at a temp folder named after the process and test, and at `shipped` for the
 * texts it loads. The loader looks an entry up on each call, so tests and derived fixtures may
 * fill the map after SetUp. CopyText and WriteCopy rely on that configuration.
 */
#pragma once
// A fresh player folder and a set of shipped documents held in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/IOUntility.h"
#include "data/XmlManager.h"

namespace testing_support {

class XmlStoreFixture : public ::testing::Test {
 protected:
  std::filesystem::path folder;
  std::map<std::string, std::string> shipped;  // "xml/<name>" -> text

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have slashes
    folder = std::filesystem::temp_directory_path() / ("bb-store-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    XmlManager::Configure(folder.string(), [this](const std::string& path) {
      auto it = shipped.find(path);
      // A document the test forgot to supply fails by name instead of reading as empty.
      if (it == shipped.end()) throw std::runtime_error("no text resource \"" + path + "\"");
      return it->second;
    });
  }
  void TearDown() override {
    IOUntility::beforeReplace = nullptr;
    std::filesystem::remove_all(folder);
  }
  // Returns an empty string when there is no copy.
  std::string CopyText(const std::string& name) const {
    std::ifstream in(XmlManager::CopyPath(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteCopy(const std::string& name, const std::string& text) {
    // SetUp removes the folder without making it again, and ofstream does not create directories.
    std::filesystem::create_directories(folder);
    std::ofstream(XmlManager::CopyPath(name)) << text;
  }
};

}  // namespace testing_support
