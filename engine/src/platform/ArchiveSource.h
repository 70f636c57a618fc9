#pragma once

#include <memory>
#include <mutex>

#include "ResourceSource.h"

struct zip;

namespace engine {

// Resources in one zip archive (the desktop's stand-in for a phone's packaged assets), read with
// libzip over an SDL file stream. Entry names are relative to the archive's top ("ipadhd/index.png").
// An archive that cannot be opened logs one line naming it and then holds nothing.
class ArchiveSource : public ResourceSource {
  public:
    explicit ArchiveSource(std::string archivePath);
    ~ArchiveSource() override;
    ArchiveSource(const ArchiveSource&) = delete;
    ArchiveSource& operator=(const ArchiveSource&) = delete;

    Outcome read(const std::string& name, size_t limit, std::vector<unsigned char>& out,
                 std::string& problem) const override;
    std::string locationOf(const std::string& name) const override { return path_ + ":" + name; }
    std::string describe() const override { return path_; }

    bool isOpen() const { return archive_ != nullptr; }

  private:
    std::string path_;
    zip* archive_ = nullptr;
    mutable std::mutex mutex_;  // libzip's archive handle is not safe for two readers at once
};

}  // namespace engine
