/*
 * Reads named entries out of a zip archive, with libzip doing the unpacking and SDL supplying the
 * bytes. Opening wraps an SDL stream in a libzip source, whose callback answers each command
 * libzip sends; the archive then owns the source, and the source owns the stream. A read finds the
 * entry, checks its declared size, unpacks up to the caller's limit and reports whether the entry
 * was absent, unreadable or read. Reads share one archive handle and so run one at a time under a
 * mutex.
 */
#include "ArchiveSource.h"

#include <SDL.h>
#include <zip.h>

#include <algorithm>
#include <limits>

#include "ResourceLimits.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The archive file as libzip sees it: an SDL file stream, so an archive among a phone's packaged
// assets reads the same way as one on a desktop's disk.
struct ArchiveStream {
    // Owned by this struct from openArchive on; the FREE command closes it.
    SDL_RWops* file = nullptr;
    Sint64 size = 0;
    zip_error_t error{};
};

// Records the code where ZIP_SOURCE_ERROR later fetches it, and returns the -1 by which libzip
// recognises a failed command.
zip_int64_t failWith(ArchiveStream& stream, int code) {
    zip_error_set(&stream.error, code, 0);
    return -1;
}

zip_int64_t serveArchiveStream(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    ArchiveStream& stream = *static_cast<ArchiveStream*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            return SDL_RWseek(stream.file, 0, RW_SEEK_SET) < 0 ? failWith(stream, ZIP_ER_SEEK) : 0;
        case ZIP_SOURCE_READ: {
            // SDL_RWread gets at most the largest int: a request for 3,000,000,000 bytes is cut to
            // 2,147,483,647.
            const size_t chunk = static_cast<size_t>(
                std::min<zip_uint64_t>(length, static_cast<zip_uint64_t>(std::numeric_limits<int>::max())));
            return static_cast<zip_int64_t>(SDL_RWread(stream.file, data, 1, chunk));
        }
        // The file stays open here because libzip may open the source again; OPEN rewinds it and
        // only FREE closes it.
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &stream.error);
            if (!stat) return -1;
            zip_stat_init(stat);
            stat->size = static_cast<zip_uint64_t>(stream.size);
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&stream.error, data, length);
        case ZIP_SOURCE_FREE:
            // Last command of the source's life: the stream deletes itself, so nothing may use it
            // afterwards.
            SDL_RWclose(stream.file);
            zip_error_fini(&stream.error);
            delete &stream;
            return 0;
        case ZIP_SOURCE_SEEK: {
            const Sint64 here = SDL_RWtell(stream.file);
            if (here < 0) return failWith(stream, ZIP_ER_TELL);
            // Turns libzip's offset and origin into an absolute position, refusing one outside 0
            // to size. With size 1000, 22 bytes back from the end gives 978.
            const zip_int64_t target = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(here),
                                                                      static_cast<zip_uint64_t>(stream.size),
                                                                      data, length, &stream.error);
            if (target < 0) return -1;
            return SDL_RWseek(stream.file, target, RW_SEEK_SET) < 0 ? failWith(stream, ZIP_ER_SEEK) : 0;
        }
        case ZIP_SOURCE_TELL: {
            const Sint64 here = SDL_RWtell(stream.file);
            return here < 0 ? failWith(stream, ZIP_ER_TELL) : here;
        }
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                  ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
        default:
            return failWith(stream, ZIP_ER_OPNOTSUPP);
    }
}

// Opens the archive, or gives nullptr with `problem` set.
zip_t* openArchive(const std::string& path, std::string& problem) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        problem = SDL_GetError();
        return nullptr;
    }
    const Sint64 size = SDL_RWsize(file);
    if (size < 0) {
        SDL_RWclose(file);
        problem = "its size cannot be told";
        return nullptr;
    }
    auto* stream = new ArchiveStream;
    stream->file = file;
    stream->size = size;
    zip_error_init(&stream->error);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(serveArchiveStream, stream, &error);
    if (!source) {
        // Without a source libzip never took the stream over, so the FREE branch is run by hand to
        // close the file and delete the struct.
        serveArchiveStream(stream, nullptr, 0, ZIP_SOURCE_FREE);
        problem = zip_error_strerror(&error);
        zip_error_fini(&error);
        return nullptr;
    }
    // On success the archive takes over the source; on failure it remains ours to free.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);  // frees the stream too
        problem = zip_error_strerror(&error);
    }
    zip_error_fini(&error);
    return archive;
}

}  // namespace

ArchiveSource::ArchiveSource(std::string archivePath) : path_(std::move(archivePath)) {
    std::string problem;
    archive_ = openArchive(path_, problem);
    if (!archive_) {
        log("FILE: resource archive \"%s\" cannot be read (%s); its files count as missing", path_.c_str(),
            problem.c_str());
    }
}

ArchiveSource::~ArchiveSource() {
    // Closes the archive without writing anything back, and releases the source with its stream.
    if (archive_) zip_discard(archive_);
}

ResourceSource::Outcome ArchiveSource::read(const std::string& name, size_t limit,
                                            std::vector<unsigned char>& out, std::string& problem) const {
    out.clear();
    // Held to the end of the read, since entries share the archive's state and the single file
    // position beneath it.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!archive_) return Outcome::Absent;
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) return Outcome::Absent;

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        problem = std::string("its entry cannot be read: ") + zip_strerror(archive_);
        return Outcome::Unreadable;
    }
    // With a limit of 24, a 1000-byte entry gives whole = false and want = 24: only its head is
    // unpacked. A limit of 1000 or more reads it whole.
    const bool whole = stat.size <= limit;
    const uint64_t want = std::min<uint64_t>(stat.size, limit);
    // Tested before the buffer is sized, so a huge declared size costs no memory. The test is on
    // the bytes wanted, so a short head of an oversized entry can still be read.
    if (want > kMaxResourceBytes) {
        problem = "it has " + std::to_string(stat.size) + " bytes, more than the " +
                  std::to_string(kMaxResourceBytes) + " a resource may have";
        return Outcome::Unreadable;
    }
    zip_file_t* entry = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!entry) {
        problem = std::string("its entry cannot be opened: ") + zip_strerror(archive_);
        return Outcome::Unreadable;
    }
    out.resize(static_cast<size_t>(want));
    size_t done = 0;
    bool damaged = false;
    while (done < out.size()) {
        const zip_int64_t n = zip_fread(entry, out.data() + done, out.size() - done);
        if (n <= 0) {
            // Zero means the data ended early, which leaves done short of the buffer size; a
            // negative count is a read or unpacking error.
            damaged = n < 0;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // A whole read goes on to the end of the entry, where libzip checks its checksum.
    bool overlong = false;
    // Asking for one byte more should give 0. An empty entry skips the loop above but still gets
    // this check; a read cut by the limit does not.
    if (!damaged && whole && done == out.size()) {
        unsigned char beyond = 0;
        const zip_int64_t n = zip_fread(entry, &beyond, 1);
        damaged = n < 0;
        overlong = n > 0;
    }
    // The message belongs to the open entry, so it is copied before zip_fclose frees it.
    if (damaged) problem = std::string("its entry is damaged: ") + zip_file_strerror(entry);
    zip_fclose(entry);
    if (damaged || overlong || done != out.size()) {
        if (!damaged) {
            problem = "its entry gave " + std::string(overlong ? "more" : "fewer") + " bytes than the " +
                      std::to_string(stat.size) + " it declares";
        }
        // Bytes unpacked before the failure are dropped, so an Unreadable result never comes with
        // partial data.
        out.clear();
        return Outcome::Unreadable;
    }
    return Outcome::Read;
}

}  // namespace engine
