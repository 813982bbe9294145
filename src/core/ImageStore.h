#pragma once
// The screen layer: the process-wide table of named pictures, addressed by
// ImageHandle everywhere (0 = no image), the blits onto the screen, and the
// two redraw aids of the game screen (a grid of 32x32 cells that remembers
// what was drawn over and what lay under it, and a list of rectangles to push
// to the display).
#include "core/Coord.h"

#include <cstdint>
#include <string>
#include <vector>

using ImageHandle = int;

// Told the name of every picture that could not be read or decoded; lets the
// data checks list the names the code asks for that the data lacks.
using ImageLoadFailedHook = void (*)(const std::string& name);

// Frees every picture and the back buffer (handles stay valid and draw
// nothing); for an orderly shut-down before SDL itself goes.
void releaseImages();
// Empties the table and the redraw aids and switches both aids off, as at
// program start; every handle handed out before is void. For tests and tools.
void resetImageStore();

void initScreenLayer(bool openGl);
// initScreenLayer found a video surface: pictures are drawn somewhere.
bool imageScreenIsSet();
// Null stops the reports.
void setImageLoadFailedHook(ImageLoadFailedHook hook);

// 0 when the file is missing or is no PNG or BMP picture of a size the game
// can have. A PNG is decoded only at its first use (a draw, its size, its
// surface); one that fails then draws as nothing and is reported through the
// hook at that moment.
ImageHandle loadImage(const std::string& name);
bool findImage(const std::string& name, int& index);
bool loadImageInto(int slot, const std::string& name);
void reloadImage(ImageHandle handle);
void reloadAllImages();

// Width and height of the picture, (0, 0) when there is none.
IntPair imageSize(ImageHandle handle);
int imageCount();

void blitImage(ImageHandle handle, Coord position, Coord size, Coord sourceOffset);
void drawImage(ImageHandle handle, Coord position);
void drawImagePart(ImageHandle handle, Coord sourceOffset, Coord position, Coord size);
void drawImageAlpha(ImageHandle handle, Coord position, Coord size, int alpha);
void copyScreenToImage(ImageHandle handle, int x, int y, int width, int height);
void fillImageRect(ImageHandle handle, Coord position, Coord size, int red, int green, int blue, int alpha);
void fillScreenRect(Coord position, Coord size, int red, int green, int blue, int alpha);
void setClipRect(int x, int y, int width, int height);
void resetClipRect();

void markDirtyCells(int x, int y, int width, int height, std::uint8_t value);
void resetDirtyGrid(std::uint8_t value);
void saveUnderCells(IntPair position, IntPair size);
void updateDirtyCells();
void restoreDirtyCells();
void setSaveUnderBlits(bool on);
void setRecordUpdateRects(bool on);
void flushUpdateRects();

void clearScreen();
void presentScreen();

// For tests and tools: an observer told of every drawImage and
// drawImageAlpha request (handle and position), whether or not the picture
// exists. Null stops it.
using ImageDrawObserver = void (*)(ImageHandle handle, Coord position);
void setImageDrawObserver(ImageDrawObserver observer);
// Whether an observer is set: kept pictures are then drawn anew, so that
// the observer hears of every picture a frame shows.
bool imageDrawObserved();

// Writes the picture as a BMP file of the write folder; it replaces an older
// one only once it is whole on disc (writeFileSafely), so a failure keeps the
// old picture. 0 when written, -1 otherwise.
int saveImageBmp(const std::string& fileName, ImageHandle handle);
void setWindowIcon(const std::string& imageName);
// Writes the screen as "orvy2_screenshot_<n>.bmp" into the write folder; 0
// numbers it by the clock. An existing file is never overwritten: the next
// free number is taken. The file appears whole or not at all
// (writeFileWhole). Answers the file name, or "" when nothing was written.
std::string saveScreenshot(unsigned number);
