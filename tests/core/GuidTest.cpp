/*
 * Checks the version 4 layout of new GUIDs and how strictly text is parsed.
 */
#include "core/Guid.h"

#include <gmock/gmock.h>

namespace tolvaris {
namespace {

TEST(Guid, NewOnesDifferAndHaveTheStandardForm) {
    const Guid guid = Guid::NewGuid();
    EXPECT_NE(guid, Guid::NewGuid());
    EXPECT_THAT(guid.ToString(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

TEST(Guid, ReadsOnlyTheHyphenatedForm) {
    EXPECT_EQ(Guid::Parse("000C8F0E-7d3b-4c57-9a41-2B6E0D9C1A07").value_or(Guid{}).ToString(),
              "000c8f0e-7d3b-4c57-9a41-2b6e0d9c1a07");
    // The third text has its first hyphen one place late; the fourth puts a minus sign where a
    // digit belongs, which a plain number reader might accept.
    for (const char* text : {"", "5f0c8f0e7d3b4c579a412b6e0d9c1a77", "5f0c8f0e7-d3b-4c57-9a41-2b6e0d9c1a77",
                             "-f0c8f0e-7d3b-4c57-9a41-2b6e0d9c1a77", "5f0c8f0e-7d3b-4c57-9a41-2b6e0d9c1a7g"})
        EXPECT_FALSE(Guid::Parse(text)) << text;
}

} // namespace
} // namespace tolvaris
