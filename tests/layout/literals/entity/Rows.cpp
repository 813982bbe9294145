// One number of each kind that has a name in the entity floor.
void rows()
{
    b.currentOutfitGroup = 21;
    behaviours(t, {27, 10});
    if (effects_.hasActive(50)) return;
    if (side_ == 6) return;
    if (typeId_ >= 490) return;
    removeFirstLive(container_, 218);
}
