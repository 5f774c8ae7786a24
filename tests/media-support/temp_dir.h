// A fresh temporary folder for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace eng::testing_support {

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "crustling-test-XXXXXX").string();
        // mkdtemp writes the chosen letters over the X's, so it needs the string's own writable
        // buffer.
        char* made = ::mkdtemp(tmpl.data());
        path_ = made ? std::string(made) : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        // Adds owner rights first, in case a test took them from the folder, and passes `ec` so
        // that filesystem errors do not throw out of the destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder while the other owner may still use it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace eng::testing_support
