/*
 * Checks the numeric-key lookups of the text catalogue and the scrambling that its texts are
 * stored with. Lookups are probed at both ends of their key ranges, where an unknown key must give
 * an empty string rather than fail. The last test walks the raw entry table, looks each text up
 * again by its own keys, and searches for the result in the stored bytes and in the running
 * program. The tests share no state, so their order does not matter.
 */
#include "core/TextCatalogue.h"

#include "core/TextCatalogueData.h"
#include "core/TextScramble.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

TEST(TextCatalogue, TipsAreNumberedWithoutGapsAndEndEmpty)
{
    // Text n must be empty as well as texts 0 to n-1 filled, so a count that stops too early fails
    // here just like a gap.
    int n = tipCount();
    EXPECT_GE(n, 20);
    for (int i = 0; i < n; ++i) EXPECT_FALSE(tipText(i).empty()) << i;
    EXPECT_EQ(tipText(n), "");
    EXPECT_EQ(tipText(-1), "");
    EXPECT_EQ(tipText(0, 5), "") << "the second key is part of the key";
}

TEST(TextCatalogue, EachLookupIsAFreshString)
{
    std::string a = tipText(0);
    a[0] = '#';
    std::string b = tipText(0);
    EXPECT_NE(a, b);
    EXPECT_EQ(b, tipText(0));
}

TEST(TextCatalogue, EverySoundIdNamesOneFile)
{
    std::set<std::string> names;
    for (int id = 0; id <= 66; ++id) {
        // Second key 1 holds no name but a decimal number, which is the second key of the name
        // itself. An unknown id gives empty text, atoi turns that into 0, and the check for at
        // least 2 stops the test.
        int k = std::atoi(soundNameText(id, 1).c_str());
        ASSERT_GE(k, 2) << id;
        std::string name = soundNameText(id, k);
        EXPECT_FALSE(name.empty()) << id;
        EXPECT_EQ(name.find_first_of("/. \n"), std::string::npos) << name;
        EXPECT_TRUE(names.insert(name).second) << "two ids share " << name;
    }
    EXPECT_EQ(soundNameText(67, 1), "");
}

TEST(TextCatalogue, HelpPagesAndSingleTexts)
{
    for (int page = 0; page < 4; ++page) {
        std::string t = screenText(page);
        EXPECT_GT(t.size(), 100u) << page;
        EXPECT_NE(t.find('\n'), std::string::npos) << "pages are broken into lines";
        EXPECT_NE(t.back(), '\n');
    }
    EXPECT_EQ(screenText(4), "");
    EXPECT_EQ(sessionText(), "") << "save files are named by their slot alone";
    EXPECT_FALSE(inputText(0, 0).empty());
    EXPECT_EQ(entityTypeText(99999, 1), "");
}

TEST(TextCatalogue, ScrambleRoundTripAndShortInput)
{
    for (std::string plain : {std::string(), std::string("a"), std::string("tab\there\nline"), std::string(300, 'z')}) {
        std::string s = textscramble::scramble(plain, 12345u);
        // Scrambling adds exactly four bytes: the empty string becomes 4 long and the 300 z's
        // become 304. Input shorter than that, such as the two bytes below, must unscramble to
        // nothing.
        EXPECT_EQ(s.size(), plain.size() + 4);
        EXPECT_EQ(unscrambleText(s), plain);
    }
    std::string tooShort = "ab";
    EXPECT_EQ(unscrambleText(tooShort), "");
}

TEST(TextCatalogue, NoTextReadsPlainInTheProgram)
{
    // The stored bytes of every entry hold none of its words.
    for (std::size_t i = 0; i < catalogueEntryCount; ++i) {
        const CatalogueEntry& e = catalogueEntries[i];
        std::string stored(reinterpret_cast<const char*>(e.bytes), e.size);
        std::string plain = catalogueLookup(e.family, e.key1, e.key2, e.key3);
        // A shorter text would make substr return fewer than six characters, and so short a piece
        // can turn up among the bytes by chance.
        if (plain.size() < 6) continue;
        EXPECT_EQ(stored.find(plain.substr(0, 6)), std::string::npos) << e.family << " " << e.key1;
    }
    // Nor does the program file itself hold any text plainly.
    std::ifstream self("/proc/self/exe", std::ios::binary);
    // This path is Linux's link to the running executable. Where it cannot be opened the image
    // stays empty, and the size check fails instead of letting the searches pass on nothing.
    std::string image((std::istreambuf_iterator<char>(self)), std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), 1000u);
    int checked = 0;
    for (std::size_t i = 0; i < catalogueEntryCount; ++i) {
        const CatalogueEntry& e = catalogueEntries[i];
        std::string plain = catalogueLookup(e.family, e.key1, e.key2, e.key3);
        if (plain.size() < 8) continue;
        ++checked;
        EXPECT_EQ(image.find(plain), std::string::npos) << e.family << " " << e.key1;
    }
    // Proves that the loop really compared texts and did not skip nearly all of them as too short.
    EXPECT_GT(checked, 40);
}
