#pragma once
// Files of the write folder replaced safely: the new bytes go to a temporary
// of their own, synced, then renamed over the old file, so that a crash or a
// full disc leaves the old file or the new one, never a part. The write
// folder itself, its files, and what the writes have reported.
#include <cstddef>
#include <string>

// Writes the bytes as the named file of the write folder so that a crash or a
// full disc at any moment leaves either the old file or the new one: a
// temporary file of this save's own is written and synced, then renamed over
// the old file. False, with a line on standard error, when any step fails,
// when there is no write folder, or when the name has a "." or ".." part (it
// would reach outside the folder). A failure that repeats the last one of
// that file is not printed again until the file is written; the missing
// write folder is printed once a run.
bool writeFileSafely(const std::string& fileName, const std::string& bytes);
// Writes the bytes as the named file of the write folder through a temporary
// of its own, renamed to the name once all are written, so that a failed
// write (a full disc) leaves no part of the file; but without waiting for
// the disc. For a file under a name that is new each time (a screenshot),
// where a crash can at worst lose that file. Fails and reports as
// writeFileSafely does, but prints every failure (each is of another file).
bool writeFileWhole(const std::string& fileName, const std::string& bytes);

// The two steps of writeFileSafely, for a caller that must know the new text
// is on disc before it replaces the file. The constructor writes and syncs a
// temporary beside the file, created exclusively (a name that exists, a link
// included, is never written through) and named by the file, ".tmp-" and six
// letters or digits; commit renames it over the file. Two writers of one
// file each have their own temporary: each commit that answers true has put
// that writer's bytes in place. Nothing is printed; an uncommitted temporary
// is removed by the destructor.
class FileReplacement {
public:
    FileReplacement(const std::string& fileName, const std::string& bytes);
    // The temporary alone, for a writer that hands the bytes over in parts
    // (append), then syncs them (finish) before the commit.
    explicit FileReplacement(const std::string& fileName);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the bytes after those before and starts taking them to disc;
    // false, with the temporary removed, when the write failed.
    bool append(const char* bytes, std::size_t n);
    // Syncs what was appended; false, with the temporary removed, on failure.
    bool finish();

    // The temporary holds the bytes, synced, and waits for the commit.
    bool ready() const { return fd_ >= 0 && failure_.empty() && synced_; }
    bool commit();
    // Renames what was appended over the file without syncing it or the
    // folder (see writeFileWhole).
    bool commitUnsynced();
    // The line for standard error when a step failed.
    const std::string& failure() const { return failure_; }
    bool noFolder() const { return noFolder_; }
    // The temporary's real path while it exists.
    const std::string& temporaryPath() const { return temp_; }

private:
    void open();
    void discard();
    bool renameOver();

    std::string fileName_;
    std::string target_;
    std::string temp_;
    std::string failure_;
    int fd_ = -1;
    bool noFolder_ = false;
    bool synced_ = false;
    std::size_t written_ = 0;
};

// Makes the real folder the write folder and adds it to the search path (in
// front, or at the end), then removes the temporaries that a save killed
// before its rename left there (one that another running game still writes
// stays). Only a folder, or a link to one, is taken: a file, a link to a file
// or to nothing, or a missing path is left exactly as it was, and why says
// what it is. The virtual file system is started when it is not yet.
bool openWriteFolder(const std::string& folder, bool inFront, std::string& why);

// For the tools and tests: openWriteFolder, the folder in front.
bool useSaveFolder(const std::string& folder);

// Whether the write folder holds a file of that name.
bool saveFileExists(const std::string& fileName);
// Deletes the file of the write folder; true when it is gone afterwards.
bool removeSaveFile(const std::string& fileName);

// Tells how the write of the file through replacement ended, as
// writeFileSafely tells it (a failure on standard error unless it repeats
// the last one of that file); answers done.
bool reportReplacement(const std::string& fileName, const FileReplacement& replacement, bool done);
// Tells a failed write of the file that its replacement did not see.
void reportWriteFailure(const std::string& fileName, const std::string& line);

// The line of the last failed write (empty after a success), for the screen
// that saves to show.
const std::string& lastSaveError();
// Forgets what was reported, so that the next failure is printed again.
void forgetSaveReports();
