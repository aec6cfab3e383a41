// Where the pager puts headings and form feeds: the page rules of the
// inventory listing, the recipe and menu item reports and the mix report.
#include "console/pager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/printer.h"

namespace console {
namespace {

struct Block {
  int lines;
  Pager::Ends ends = Pager::Ends::Page;
};

std::vector<Block> blocks(int count, int lines, Pager::Ends ends = Pager::Ends::Page) {
  return std::vector<Block>(static_cast<std::size_t>(count), Block{lines, ends});
}

std::vector<Block> operator+(std::vector<Block> a, const std::vector<Block>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "2 3 4" for numbers(2, 4).
std::string numbers(int from, int to) {
  std::string out;
  for (int k = from; k <= to; ++k) out += (out.empty() ? "" : " ") + std::to_string(k);
  return out;
}

// The job as words: a heading is "H", a block its number (with "*" when it
// is the first block of its page), a form feed "|", an empty line "_".
std::string words(const std::string& printed) {
  std::vector<std::string> out;
  std::string line;
  bool line_open = false;
  for (char c : printed) {
    if (c == '\r') continue;
    if (c == '\n') {
      out.push_back(line.empty() ? "_" : line);
      line.clear();
      line_open = false;
    } else if (c == '\f') {
      if (line_open) out.push_back(line);
      line.clear();
      line_open = false;
      out.push_back("|");
    } else {
      line += c;
      line_open = true;
    }
  }
  if (line_open) out.push_back(line);
  std::string joined;
  for (const std::string& w : out) joined += (joined.empty() ? "" : " ") + w;
  return joined;
}

struct Case {
  const char* label;
  PageRules rules;
  int heading_lines;  // 0: no heading
  std::vector<Block> blocks;
  std::string expected;
  bool heading_now_first = false;
};

std::string run(const Case& c) {
  MemoryPrinter printer;
  PrintStream out(printer);
  EXPECT_TRUE(out.open());
  PageHeading heading;
  if (c.heading_lines > 0) heading = {c.heading_lines, [](PrintStream& o) { o.line("H"); }};
  Pager pager(out, c.rules, heading);
  if (c.heading_now_first) pager.heading_now();
  int number = 0;
  for (const Block& b : c.blocks) {
    ++number;
    pager.block(
        b.lines, [&] { out.line((pager.first_block_on_page() ? "*" : "") + std::to_string(number)); }, b.ends);
  }
  pager.finish();
  EXPECT_TRUE(out.close());
  return words(printer.text());
}

using AtEnd = EndOfJob;
constexpr Pager::Ends never = Pager::Ends::Never;

TEST(Pager, HeadingsAndFormFeedsFallWhereThePageRulesSay) {
  const PageRules listing{.full_at = 56};
  const PageRules recipe_summary{.full_at = 56, .at_end = AtEnd::EjectUnlessJustEjected};
  const PageRules page_breaks{.page_length = 59};
  const PageRules mix{.full_at = 57, .line_end_after_form_feed = true};
  const std::vector<Case> cases = {
      // Six heading lines and ingredients of three lines: a page holds 17.
      {"18 ingredients: 17 on the first page", listing, 6, blocks(18, 3), "H *1 " + numbers(2, 17) + " | H *18 |"},
      {"17 ingredients fill one page, no empty page after it", listing, 6, blocks(17, 3),
       "H *1 " + numbers(2, 17) + " |"},
      {"a section that finds nothing prints nothing", listing, 6, {}, ""},
      // Ten heading lines and entries of three lines: a page holds 16.
      {"summary of 17 items: 16 on the first page", listing, 10, blocks(17, 3),
       "H *1 " + numbers(2, 16) + " | H *17 |"},
      // Nine heading lines and one line a recipe: a page holds 47.
      {"recipe summary of 47 recipes ejects its full page once", recipe_summary, 9, blocks(47, 1),
       "H *1 " + numbers(2, 47) + " |"},
      {"recipe summary of 48 recipes", recipe_summary, 9, blocks(48, 1), "H *1 " + numbers(2, 47) + " | H *48 |"},
      {"all recipes with no live recipe eject an empty page", {.at_end = AtEnd::EjectUnlessJustEjected}, 0, {}, "|"},
      // Two empty lines start a page; 2 + 28 = 30, 58 is not above 59, 76 is.
      {"page breaks: the third item starts the next page", page_breaks, 2, {{28}, {28}, {18}}, "H *1 2 | H *3 |"},
      {"continuous: one form feed at the end", {}, 0, {{28}, {28}, {18}}, "*1 2 3 |"},
      {"continuous, nothing printed: no form feed", {}, 0, {}, ""},
      {"a block taller than a page goes on a page of its own", page_breaks, 2, {{70}, {10}}, "H *1 | H *2 |"},
      // Ten heading lines and one line a mix line: a page holds 47; the end
      // of the report (two lines) never ends a page.
      {"mix: 47 lines fill the page, the end of the report follows a new heading", mix, 10,
       blocks(47, 1) + blocks(1, 2, never), "H *1 " + numbers(2, 47) + " | _ H *48 | _"},
      {"mix: 48 lines", mix, 10, blocks(48, 1) + blocks(1, 2, never), "H *1 " + numbers(2, 47) + " | _ H *48 49 | _"},
      {"mix: flagged lines count but never end a page; the next valued line does", mix, 10,
       blocks(46, 1) + blocks(2, 1, never) + blocks(1, 1) + blocks(1, 2, never),
       "H *1 " + numbers(2, 49) + " | _ H *50 | _"},
      {"mix: an empty file prints the heading and the end", mix, 10, blocks(1, 2, never), "H *1 | _", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(run(c), c.expected);
  }
}

}  // namespace
}  // namespace console
