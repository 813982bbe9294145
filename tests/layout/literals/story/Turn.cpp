// A group compared, passed and named again as a number.
constexpr int firstBeastBand = 152;
void turn(Group& group, GroupTable& table)
{
    if (group.id == 1) return;
    if (table.strengthLevel(1) == 0) return;
}
