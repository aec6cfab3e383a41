#pragma once
// The pages of a printed report. A report prints blocks (an ingredient, a
// recipe, a mix line), each with the number of lines it counts on a page; the
// pager prints the page heading before the first block of a page, ends a page
// with a form feed where the report's rules say, and ends the job's last page
// by the report's end rule. The counts are the report's own: a block counts
// what the report says it takes, whatever it prints.
#include <functional>

#include "console/printer.h"

namespace console {

// What the end of a job does with the page it stands on.
enum class EndOfJob {
  // A form feed when the page holds anything; a job that printed nothing
  // sends nothing at all.
  EjectUsedPage,
  // A form feed, an empty page's too, unless the last block filled its page
  // and ejected it already.
  EjectUnlessJustEjected,
};

struct PageRules {
  // The most lines a page takes: a block that would take a page holding
  // another block above this count starts the next page. 0: no test.
  int page_length = 0;
  // A block that brings the page to this many lines or more ejects it after
  // itself. 0: never.
  int full_at = 0;
  EndOfJob at_end = EndOfJob::EjectUsedPage;
  // The page's form feed is followed by a line end (CR LF).
  bool line_end_after_form_feed = false;
};

struct PageHeading {
  int lines = 0;                            // counted on the page
  std::function<void(PrintStream&)> print;  // none: the pages have no heading
};

class Pager {
 public:
  // Whether a block may be the one that makes a page full.
  enum class Ends { Page, Never };

  Pager(PrintStream& out, PageRules rules, PageHeading heading = {});
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // Prints a block that counts `lines` lines through `print`: on the next page
  // when it would take this one past its length, after the heading when the
  // page has none yet; then ejects the page when it is full (unless `ends` is
  // Never: such a block counts towards a full page but never ends one).
  void block(int lines, const std::function<void()>& print, Ends ends = Ends::Page);
  // Prints the heading now when the page has none yet.
  void heading_now();
  // True until the first block of the current page has been printed; inside
  // a block's print, true for the first block of its page.
  bool first_block_on_page() const { return !has_block_; }
  // Ends the job's last page by the end rule.
  void finish();

 private:
  void eject();

  PrintStream& out_;
  PageRules rules_;
  PageHeading heading_;
  int lines_ = 0;  // lines counted on the current page
  bool heading_printed_ = false;
  bool has_block_ = false;     // a block has been printed on the current page
  bool just_ejected_ = false;  // nothing printed since the last form feed
};

}  // namespace console
