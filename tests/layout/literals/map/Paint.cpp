// One tile kind of each form that has a name in the map floor.
constexpr int holeTile = 124;
void paint()
{
    if (map.get(x, y, 0) == 23) return;
    if (tile != 1) return;
    kind = 26;
    map.set(x, y, 0, 81);
    fillRect(map, 1, 2, 3, 4, 21);
    map.setRemap(130, caveHoleKind);
    const int roadKinds[] = {4, 7, 10};
    buildLevel({43, 41, Remaps::cleared({{upStairKind, 128}})});
}
