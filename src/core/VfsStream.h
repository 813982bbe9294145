#pragma once
// SDL_RWops streams over PhysicsFS files, so that the SDL loaders and the BMP
// writer work on the files of the virtual file system. The stream owns the
// file: closing the stream closes the file and frees the record.
#include <SDL.h>
#include <physfs.h>

// Regular files only (see openRegularFile).
SDL_RWops* PHYSFSRWOPS_openRead(const char* fileName);
SDL_RWops* PHYSFSRWOPS_openWrite(const char* fileName);
// Wraps an open handle; a null handle sets the SDL error and gives null.
SDL_RWops* createRWops(PHYSFS_File* handle);

int physfsrwopsSeek(SDL_RWops* rw, int offset, int whence);
int physfsrwopsRead(SDL_RWops* rw, void* buffer, int size, int maxCount);
int physfsrwopsWrite(SDL_RWops* rw, const void* buffer, int size, int count);
int physfsrwopsClose(SDL_RWops* rw);

// Opens a file of the search path for reading, but only a regular file: a
// FIFO, a device or a socket of that name would block the open or the read
// for ever, so it counts as missing. Null also before PhysicsFS is started.
PHYSFS_File* openRegularFile(const char* fileName);

// The text of the last PhysicsFS error, never null.
const char* physfsErrorText();

#include <string>

// A stream that writes into the text given (it grows as needed; seeks back
// and overwrites like a file), for a picture that must be complete before it
// replaces a file. Closing it frees the record; the text stays.
SDL_RWops* openMemoryWrite(std::string& out);

// The real path in the write folder of a virtual file name, for what
// PhysicsFS cannot do itself (sync, rename); empty without a write folder.
std::string writeFolderRealPath(const std::string& name);
// True when the write folder holds a file or folder of that name.
bool writeFolderHas(const std::string& name);
