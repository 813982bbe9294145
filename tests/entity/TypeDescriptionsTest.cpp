// The descriptions the player reads when looking at a thing: every type of
// the built table has one from the text catalogue, and nothing else does.
#include <gtest/gtest.h>

#include "BuiltTypeTable.h"
#include "core/TextCatalogue.h"
#include "core/TextCatalogueData.h"

#include <cstring>
#include <string>

namespace {

class TypeDescriptions : public ::testing::Test {
protected:
    void SetUp() override { useBuiltTypeTable(); }
};

// Sentence ends: a full stop, question or exclamation mark at the end of the
// text or before a space.
int sentenceCount(const std::string& s)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((s[i] == '.' || s[i] == '!' || s[i] == '?') && (i + 1 == s.size() || s[i + 1] == ' ')) ++n;
    return n;
}

} // namespace

TEST_F(TypeDescriptions, EveryRegisteredTypeHasOneAndNoFreeSlotHasOne)
{
    int described = 0;
    for (int id = 0; id < typeTableSize; ++id) {
        SCOPED_TRACE(id);
        std::string text = typeDescription(id);
        if (typeById(unsigned(id))) {
            EXPECT_FALSE(text.empty()) << typeName(id);
            described += !text.empty();
        } else {
            EXPECT_EQ(text, "");
        }
    }
    EXPECT_EQ(described, 462);
    EXPECT_EQ(typeDescription(typeTableSize), "");
    EXPECT_EQ(typeDescription(-1), "");
}

TEST_F(TypeDescriptions, CatalogueHoldsOnlyTheFirstTextOfRegisteredTypes)
{
    // A text under a second key or for an id the table does not register
    // would never be shown: a slip in the text source.
    for (std::size_t i = 0; i < catalogueEntryCount; ++i) {
        const CatalogueEntry& e = catalogueEntries[i];
        if (std::strcmp(e.family, "entity") != 0) continue;
        SCOPED_TRACE(e.key1);
        EXPECT_EQ(e.key2, 1);
        EXPECT_NE(typeById(unsigned(e.key1)), nullptr);
    }
    EXPECT_EQ(entityTypeText(2, 2), "");
}

TEST_F(TypeDescriptions, AreOneToThreeShortSentences)
{
    for (int id = 0; id < typeTableSize; ++id) {
        if (!typeById(unsigned(id))) continue;
        std::string text = typeDescription(id);
        if (text.empty()) continue; // reported above
        SCOPED_TRACE(std::to_string(id) + " " + text);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_LE(text.size(), 160u);
        EXPECT_NE(text.front(), ' ');
        EXPECT_TRUE(text.back() == '.' || text.back() == '!' || text.back() == '?');
        int n = sentenceCount(text);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 3);
    }
}
