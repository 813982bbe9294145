// A type named again in a list of its own.
enum Word : int {
    crookItem = 334,
};
