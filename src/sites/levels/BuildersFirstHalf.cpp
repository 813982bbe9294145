#include "sites/levels/BuilderTable.h"

std::vector<BuilderEntry> firstHalfBuilders()
{
    std::vector<BuilderEntry> t;
    return t;
}
