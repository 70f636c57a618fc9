#pragma once

#include "ResourceSource.h"

namespace engine {

// Resources in a folder, opened with SDL's file streams. An empty folder name serves names as they
// are: on Android, SDL then looks in the application's internal storage and its packaged assets.
class FolderSource : public ResourceSource {
  public:
    explicit FolderSource(std::string folder);

    Outcome read(const std::string& name, size_t limit, std::vector<unsigned char>& out,
                 std::string& problem) const override;
    std::string locationOf(const std::string& name) const override;
    std::string describe() const override { return folder_; }

    // Reads from an SDL file path directly (also what read() does after joining the folder).
    static Outcome readPath(const std::string& path, size_t limit, std::vector<unsigned char>& out,
                            std::string& problem);

  private:
    std::string folder_;
};

}  // namespace engine
