#pragma once
// The world dump has three parts: whole worlds of a seed (the whole start
// sequence, as the game makes them), single level builders run alone, and
// the groups of a new game. Each returns the program's exit code.
int runWorldMode(int argc, char** argv);
int runBuilderMode(int argc, char** argv);
int runGroupMode(int argc, char** argv);
// Every conversation script of the text catalogue, checked.
int runScriptMode(int argc, char** argv);
