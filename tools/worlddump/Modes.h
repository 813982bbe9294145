#pragma once
// The world dump has two halves: whole worlds for a seed, and single level
// builders run alone. Each returns the program's exit code.
int runWorldMode(int argc, char** argv);
int runBuilderMode(int argc, char** argv);
