/*
 * Lets SDL loaders and savers work on PhysicsFS files and on a string in memory through SDL_RWops.
 * The open functions put a handle or a MemoryWrite record in the stream's data1 and set four
 * callbacks, which fetch it back on each call. The stream owns that handle or record until its
 * close callback runs. Two helpers at the end reach the write folder by its real path.
 */
#include "core/VfsStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

// Valid only for streams made by createRWops, which stores the handle in data1.
PHYSFS_File* handleOf(SDL_RWops* rw) { return static_cast<PHYSFS_File*>(rw->hidden.unknown.data1); }

// PhysicsFS counts positions in 64 bits, while the stream callbacks return them as int.
bool fitsInt(PHYSFS_sint64 v) { return v >= INT_MIN && v <= INT_MAX; }

// The loaders read a few bytes at a time and seek back often (every image
// format probes the header): a buffer serves those from memory rather than
// with one read or seek of the file each. It holds a whole picture of the
// game's data in one fill. Without one the stream still works.
PHYSFS_File* withReadBuffer(PHYSFS_File* handle)
{
    constexpr PHYSFS_uint64 readBufferSize = 16 * 1024;
    // A null handle passes through untouched, so that createRWops reports the failed open.
    if (handle) (void)PHYSFS_setBuffer(handle, readBufferSize);
    return handle;
}

} // namespace

// Reading the last error code also resets it, so ask once per failure. The result is never null
// and can go straight to "%s".
const char* physfsErrorText()
{
    const char* e = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return e ? e : "";
}

// PhysicsFS crashes when asked for a file before it is started (tools and
// tests may load before any mount): such a request simply finds nothing.
SDL_RWops* PHYSFSRWOPS_openRead(const char* fileName)
{
    return createRWops(withReadBuffer(openRegularFile(fileName)));
}

// Gives null for a folder, a link or a missing name as well as before PhysicsFS is started.
PHYSFS_File* openRegularFile(const char* fileName)
{
    if (!PHYSFS_isInit()) return nullptr;
    // The stat looks the name up along the search path as the open does, and
    // does not follow links, which PhysicsFS refuses to open anyway.
    PHYSFS_Stat st;
    if (!PHYSFS_stat(fileName, &st) || st.filetype != PHYSFS_FILETYPE_REGULAR) return nullptr;
    return PHYSFS_openRead(fileName);
}

SDL_RWops* PHYSFSRWOPS_openWrite(const char* fileName)
{
    // Opening for writing empties an existing file.
    return createRWops(PHYSFS_isInit() ? PHYSFS_openWrite(fileName) : nullptr);
}

// Takes over the handle: it is closed here if no stream can be allocated, and otherwise by the
// stream's close. A null handle becomes an SDL error and a null stream.
SDL_RWops* createRWops(PHYSFS_File* handle)
{
    if (!handle) {
        SDL_SetError("PhysicsFS error: %s", physfsErrorText());
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        PHYSFS_close(handle);
        return nullptr;
    }
    rw->seek = physfsrwopsSeek;
    rw->read = physfsrwopsRead;
    rw->write = physfsrwopsWrite;
    rw->close = physfsrwopsClose;
    rw->hidden.unknown.data1 = handle;
    return rw;
}

// Works out an absolute target in 64 bits, checks it, then seeks, because PHYSFS_seek only takes
// positions from the start. Returns the new position, or -1 with the SDL error set.
int physfsrwopsSeek(SDL_RWops* rw, int offset, int whence)
{
    PHYSFS_File* f = handleOf(rw);
    PHYSFS_sint64 target;
    if (whence == RW_SEEK_SET) {
        target = offset;
    } else if (whence == RW_SEEK_CUR) {
        PHYSFS_sint64 current = PHYSFS_tell(f);
        if (current == -1) {
            SDL_SetError("Can't find position in file: %s", physfsErrorText());
            return -1;
        }
        if (!fitsInt(current)) {
            SDL_SetError("Can't fit current file position in an int!");
            return -1;
        }
        // A seek by 0 only asks for the position, so it is answered without touching the file.
        if (offset == 0) return static_cast<int>(current);
        target = current + offset;
    } else if (whence == RW_SEEK_END) {
        PHYSFS_sint64 length = PHYSFS_fileLength(f);
        if (length == -1) {
            SDL_SetError("Can't find end of file: %s", physfsErrorText());
            return -1;
        }
        if (!fitsInt(length)) {
            SDL_SetError("Can't fit end-of-file position in an int!");
            return -1;
        }
        // The offset is normally negative here: length 100 and offset -10 give 90.
        target = length + offset;
    } else {
        SDL_SetError("Invalid 'whence' parameter.");
        return -1;
    }
    if (target < 0) {
        SDL_SetError("Attempt to seek past start of file.");
        return -1;
    }
    // The sum of two ints can leave the int range that the caller reads back.
    if (!fitsInt(target)) {
        SDL_SetError("Can't fit current file position in an int!");
        return -1;
    }
    if (!PHYSFS_seek(f, static_cast<PHYSFS_uint64>(target))) {
        SDL_SetError("PhysicsFS error: %s", physfsErrorText());
        return -1;
    }
    return static_cast<int>(target);
}

int physfsrwopsRead(SDL_RWops* rw, void* buffer, int size, int maxCount)
{
    if (size <= 0 || maxCount <= 0) return 0;
    PHYSFS_File* f = handleOf(rw);
    // Widened before multiplying, as 65536 objects of 65536 bytes would overflow an int.
    PHYSFS_uint64 bytes = PHYSFS_uint64(size) * PHYSFS_uint64(maxCount);
    PHYSFS_sint64 got = PHYSFS_readBytes(f, buffer, bytes);
    if (got < 0) {
        SDL_SetError("PhysicsFS error: %s", physfsErrorText());
        return -1;
    }
    // Only whole objects count: 10 bytes at size 4 give 2, though the file position has moved by
    // all 10.
    PHYSFS_sint64 objects = got / size;
    // A short count at the end of the file is normal and sets no error.
    if (objects != maxCount && !PHYSFS_eof(f)) SDL_SetError("PhysicsFS error: %s", physfsErrorText());
    return static_cast<int>(objects);
}

int physfsrwopsWrite(SDL_RWops* rw, const void* buffer, int size, int count)
{
    if (size <= 0 || count <= 0) return 0;
    PHYSFS_File* f = handleOf(rw);
    PHYSFS_uint64 bytes = PHYSFS_uint64(size) * PHYSFS_uint64(count);
    PHYSFS_sint64 put = PHYSFS_writeBytes(f, buffer, bytes);
    if (put < 0) {
        SDL_SetError("PhysicsFS error: %s", physfsErrorText());
        return -1;
    }
    PHYSFS_sint64 objects = put / size;
    if (objects != count) SDL_SetError("PhysicsFS error: %s", physfsErrorText());
    return static_cast<int>(objects);
}

int physfsrwopsClose(SDL_RWops* rw)
{
    // PhysicsFS may fail to flush buffered output here and then keeps the file open, so the stream
    // is kept too.
    if (!PHYSFS_close(handleOf(rw))) {
        SDL_SetError("PhysicsFS error: %s", physfsErrorText());
        return -1;
    }
    SDL_FreeRW(rw);
    return 0;
}

namespace {

// The string is borrowed from the caller and must outlive the stream; pos may lie beyond its end
// after a seek.
struct MemoryWrite {
    std::string* out;
    std::size_t pos = 0;
};

MemoryWrite& memoryOf(SDL_RWops* rw) { return *static_cast<MemoryWrite*>(rw->hidden.unknown.data1); }

int memorySeek(SDL_RWops* rw, int offset, int whence)
{
    MemoryWrite& m = memoryOf(rw);
    // An unknown whence falls into the last case here and is rejected just below, before base is
    // used.
    long long base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? (long long)m.pos : (long long)m.out->size();
    if (whence != RW_SEEK_SET && whence != RW_SEEK_CUR && whence != RW_SEEK_END) {
        SDL_SetError("Invalid 'whence' parameter.");
        return -1;
    }
    const long long target = base + offset;
    // A target past the end of the string is allowed; the string grows only at the next write.
    if (target < 0 || target > INT_MAX) {
        SDL_SetError("Attempt to seek past start of file.");
        return -1;
    }
    m.pos = std::size_t(target);
    return int(target);
}

int memoryRead(SDL_RWops* rw, void* buffer, int size, int maxCount)
{
    MemoryWrite& m = memoryOf(rw);
    if (size <= 0 || maxCount <= 0 || m.pos >= m.out->size()) return 0;
    // Rounds down to whole objects: with 10 bytes left and size 4, it copies 2 objects and moves
    // pos by 8.
    const std::size_t objects = std::min(std::size_t(maxCount), (m.out->size() - m.pos) / std::size_t(size));
    std::memcpy(buffer, m.out->data() + m.pos, objects * std::size_t(size));
    m.pos += objects * std::size_t(size);
    return int(objects);
}

int memoryWrite(SDL_RWops* rw, const void* buffer, int size, int count)
{
    MemoryWrite& m = memoryOf(rw);
    if (size <= 0 || count <= 0) return 0;
    const std::size_t bytes = std::size_t(size) * std::size_t(count);
    // Keeps every position within the int that memorySeek returns. Nothing is written when the
    // limit is passed.
    if (m.pos + bytes > std::size_t(INT_MAX)) {
        SDL_SetError("Picture too large");
        return 0;
    }
    // Grows but never shrinks, so a saver can go back and fill in a header. With 10 bytes held and
    // pos 12, writing 4 makes the size 16 and leaves bytes 10 and 11 zero.
    if (m.out->size() < m.pos + bytes) m.out->resize(m.pos + bytes);
    std::memcpy(m.out->data() + m.pos, buffer, bytes);
    m.pos += bytes;
    return count;
}

// Frees the record and the stream; the written string stays with the caller.
int memoryClose(SDL_RWops* rw)
{
    delete &memoryOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

// Writing starts at position 0 and out isn't cleared, so pass an empty string to get just the
// written bytes.
SDL_RWops* openMemoryWrite(std::string& out)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    rw->hidden.unknown.data1 = new MemoryWrite{&out};
    return rw;
}

std::string writeFolderRealPath(const std::string& name)
{
    // Asking a file system that was never started (or was shut down) for its
    // write folder reads freed state.
    if (!PHYSFS_isInit()) return std::string();
    const char* dir = PHYSFS_getWriteDir();
    if (!dir) return std::string();
    std::string path = dir;
    // Leading slashes are dropped so that exactly one joins folder and name: "/saves" and "//a"
    // give "/saves/a". A name that is empty or all slashes gives the folder itself.
    std::string::size_type start = name.find_first_not_of('/');
    if (path.empty() || path.back() != '/') path += '/';
    return start == std::string::npos ? path : path + name.substr(start);
}

bool writeFolderHas(const std::string& name)
{
    std::string path = writeFolderRealPath(name);
    struct stat st;
    // Asks the system about the write folder alone, not the search path; a folder of that name
    // counts too.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}
