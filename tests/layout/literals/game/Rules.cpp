// One number of each kind that has a name in the session floor.
constexpr int cavernGuardFaction = 10;
void rules()
{
    if (Group* council = groups_.byId(1)) council->wealth += 100;
    if (thing->typeId() == 219) return;
    elemental->setSide(10);
    addEffect(EffectRecord(59, 25, 100));
}
