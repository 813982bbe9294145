#pragma once
// The intro: a slideshow of five story pictures in the "intro" dialog, which
// only moves forward and starts at the first picture every time.
class Dialog;
struct DialogCell;

constexpr int introPageCount = 5;
extern int introPage;

void resetIntroPage();
void showIntroPage(Dialog* intro);
void onIntroClick(DialogCell* cell);
