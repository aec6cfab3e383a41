/*
 * Supports the random-key test of a program. It builds random data folders full of odd values,
 * broken lengths and dangling references, and random key streams weighted toward menu letters,
 * numbers and lines of text. run_monkey pushes the keys and runs the subject from start-up again
 * and again until they are used up. After each key it checks the screen model and any shrinking of
 * mix files through inotify, and a watchdog thread stops the process if no key is read for too
 * long. Once the keys run out it compares the folder with a snapshot taken before, checks record
 * lengths and costs every live record to see that costing returns.
 */
#include "tests/support/monkey.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>

#include "store/costing.h"
#include "store/data_files.h"
#include "store/numbering.h"
#include "store/record_bytes.h"

namespace testing_support {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- values

float awkward_real(Random& rnd) {
  // Signed zeros, the plain values the files use, very large and tiny values, the float limits,
  // both infinities and NaNs of both signs.
  static const std::vector<float> edges = {0.0f,
                                           -0.0f,
                                           1.0f,
                                           -1.0f,
                                           0.5f,
                                           6.0f,
                                           24.0f,
                                           99.99f,
                                           100.0f,
                                           65536.0f,
                                           1e10f,
                                           1234.5678f,
                                           std::numeric_limits<float>::denorm_min(),
                                           std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::max(),
                                           std::numeric_limits<float>::lowest(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(),
                                           std::numeric_limits<float>::quiet_NaN(),
                                           -std::numeric_limits<float>::quiet_NaN()};
  // Cases 2 and 3 both fall to the default, so half the draws are ordinary figures and a quarter
  // each are edges or raw bit patterns.
  switch (rnd.below(4)) {
    case 0:
      return rnd.pick(edges);
    case 1: {  // any bit pattern at all
      // Copied bit for bit through memcpy, so NaNs with payloads and denormals turn up as well.
      std::uint32_t raw = rnd.next();
      float f;
      std::memcpy(&f, &raw, sizeof f);
      return f;
    }
    default:  // an ordinary figure
      // Two decimals from -20.00 to 200.00.
      return static_cast<float>(rnd.between(-2000, 20000)) / 100.0f;
  }
}

std::int16_t awkward_int(Random& rnd) {
  // Values at the ends of the record ranges, the int16 limits and their neighbours.
  static const std::vector<std::int16_t> edges = {0, -1, 1, 2, 998, 999, 1000, 1001, 8998, 8999, 9999, 32767, -32768};
  if (rnd.one_in(2)) return rnd.pick(edges);
  // The low 16 bits of a random word, reinterpreted as signed, so any int16 value can occur.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(rnd.next()));
}

std::string awkward_text(Random& rnd, std::size_t width) {
  std::string t(width, ' ');
  // One draw in eight is all NUL bytes, one all spaces, and the rest random, with about one
  // character in three any byte at all.
  switch (rnd.below(8)) {
    case 0:
      return std::string(width, '\0');
    case 1:
      return t;
    default:
      for (char& c : t) c = static_cast<char>(rnd.one_in(3) ? rnd.below(256) : rnd.between(32, 126));
      return t;
  }
}

// ---------------------------------------------------------------- data folder

namespace {

// A slot's self-number: live, deleted or some other value (past the end).
std::int16_t random_self_number(Random& rnd, int expected, int mark) {
  int roll = rnd.below(10);
  // Six in ten slots are live, two in ten carry the mark and two in ten some other value.
  if (roll < 6) return static_cast<std::int16_t>(expected);
  if (roll < 8) return static_cast<std::int16_t>(mark);
  std::int16_t other = rnd.one_in(2) ? 0 : awkward_int(rnd);
  // Another value that happens to equal the live number or the mark becomes 0, so this case always
  // gives a slot that is neither live nor marked.
  return other == expected || other == mark ? 0 : other;
}

// A line reference: mostly records that exist, else records that do not,
// 1000, 0 (ends the list early), negative and huge values.
std::int16_t random_reference(Random& rnd, int ingredients, int recipes, bool recipes_allowed) {
  int roll = rnd.below(20);
  // With no ingredients a low roll falls through to the later cases. Roll 3 with no ingredients
  // and recipes not allowed fails each test down to the last and returns awkward_int.
  if (roll < 9 && ingredients > 0) return static_cast<std::int16_t>(rnd.between(1, ingredients));
  if (roll < 14 && recipes_allowed && recipes > 0) return static_cast<std::int16_t>(1000 + rnd.between(1, recipes));
  // A number past the last ingredient but still below 1000.
  if (roll == 14) return static_cast<std::int16_t>(rnd.between(ingredients + 1, 999));
  if (roll == 15) return 1000;
  if (roll == 16) return static_cast<std::int16_t>(-rnd.between(1, 32768));
  // A recipe reference past the last recipe.
  if (roll == 17) return static_cast<std::int16_t>(1000 + recipes + rnd.between(1, 8000));
  if (roll == 18) return 0;
  return awkward_int(rnd);
}

template <class Record>
void append(std::vector<unsigned char>& out, const Record& r) {
  out.insert(out.end(), r.bytes.begin(), r.bytes.end());
}

// Now and then a file is cut inside its last record or carries a stray tail.
void maybe_break_length(std::vector<unsigned char>& bytes, std::size_t record_length, Random& rnd) {
  // One file in six is broken; half of those are cut short if they hold any bytes, the rest get a
  // random tail.
  if (!rnd.one_in(6)) return;
  // A non-empty buffer holds at least one whole record, so cutting 1 to length-1 bytes leaves a
  // partial last record and never goes below zero.
  if (!bytes.empty() && rnd.one_in(2))
    bytes.resize(bytes.size() - static_cast<std::size_t>(rnd.between(1, static_cast<int>(record_length) - 1)));
  else
    for (int k = rnd.between(1, static_cast<int>(record_length) - 1); k > 0; --k)
      bytes.push_back(static_cast<unsigned char>(rnd.below(256)));
}

std::vector<std::string> random_department_names(Random& rnd, std::size_t width) {
  // The empty name is in the list, so a department can be blank; each name is otherwise awkward
  // text one time in three.
  static const std::vector<std::string> usual = {"PRODUCE", "DAIRY", "MEAT", "BAKERY", "DRINKS", "ALL", ""};
  std::vector<std::string> names;
  for (int k = 0; k < 6; ++k)
    names.push_back(rnd.one_in(3) ? awkward_text(rnd, width) : store::fit(rnd.pick(usual), width));
  return names;
}

}  // namespace

void make_random_data_folder(const DataFolder& folder, Random& rnd, const std::string& sub_folder) {
  // The files go into the sub-folder when one is named, or straight into the folder.
  std::string prefix = sub_folder.empty() ? "" : sub_folder + "/";
  if (!sub_folder.empty()) fs::create_directories(folder.file(sub_folder));
  auto write = [&](const std::string& name, std::vector<unsigned char> bytes, std::size_t length) {
    maybe_break_length(bytes, length, rnd);
    folder.write_bytes(prefix + name, bytes);
  };

  // Now and then a file is full to its last number, so new items are refused.
  const bool full_inventory = rnd.one_in(8), full_menu = rnd.one_in(8);
  // A full file has 998 ingredients numbered 1 to 998 in order, so new numbers run out; otherwise
  // it has 0 to 40 records with random self-numbers.
  const int ingredients = full_inventory ? 998 : rnd.between(0, 40);
  const int recipes = rnd.between(0, 25);
  const int menu_items = full_menu ? 998 : rnd.between(0, 40);

  std::vector<std::string> idepts = random_department_names(rnd, 8);
  std::vector<std::string> mdepts = random_department_names(rnd, 10);

  // Each department file is left out one time in five.
  if (!rnd.one_in(5)) {
    store::InventoryDepartments d;
    for (int k = 1; k <= 6; ++k) d.set_name(k, idepts[static_cast<std::size_t>(k - 1)]);
    std::vector<unsigned char> bytes;
    append(bytes, d);
    write("IDEPT.DTA", bytes, d.length);
  }
  if (!rnd.one_in(5)) {
    store::MenuDepartments d;
    for (int k = 1; k <= 6; ++k) d.set_name(k, mdepts[static_cast<std::size_t>(k - 1)]);
    std::vector<unsigned char> bytes;
    append(bytes, d);
    write("DEPART.DTA", bytes, d.length);
  }

  std::vector<unsigned char> inv;
  for (int n = 1; n <= ingredients; ++n) {
    store::Ingredient r;
    r.set_purchase_unit(rnd.one_in(3) ? awkward_text(rnd, 7) : "CASE");
    r.set_pack_count(awkward_real(rnd));
    r.set_pack_unit(awkward_text(rnd, 7));
    r.set_cost(awkward_real(rnd));
    r.set_use_unit(rnd.one_in(3) ? awkward_text(rnd, 7) : "CUP");
    r.set_yield(awkward_real(rnd));
    r.set_item_no(full_inventory ? static_cast<std::int16_t>(n) : random_self_number(rnd, n, 999));
    r.set_name(awkward_text(rnd, 20));
    r.set_dept(rnd.one_in(2) ? rnd.pick(idepts) : awkward_text(rnd, 8));
    r.set_cost_date(rnd.one_in(2) ? "12-10-1991" : awkward_text(rnd, 10));
    append(inv, r);
  }
  write("INV.DTA", inv, store::Ingredient::length);

  std::vector<unsigned char> rcp;
  for (int n = 1; n <= recipes; ++n) {
    store::Recipe r;
    r.set_number(random_self_number(rnd, n + 1000, 9999));
    r.set_name(awkward_text(rnd, 25));
    int lines = rnd.between(0, 19);
    for (int k = 1; k <= 19; ++k) {
      // Lines past the drawn count are 0, and their quantities are still random.
      r.set_line_item(k, k <= lines ? random_reference(rnd, ingredients, recipes, false) : 0);
      r.set_line_qty(k, awkward_real(rnd));
    }
    r.set_use_unit(awkward_text(rnd, 7));
    r.set_yield(awkward_real(rnd));
    append(rcp, r);
  }
  write("RECIPE2.DTA", rcp, store::Recipe::length);

  std::vector<unsigned char> menu;
  for (int n = 1; n <= menu_items; ++n) {
    store::MenuItem m;
    m.set_number(full_menu ? static_cast<std::int16_t>(n) : random_self_number(rnd, n, 999));
    m.set_name(awkward_text(rnd, 25));
    int lines = rnd.between(0, 12);
    for (int i = 1; i <= 12; ++i) {
      // Menu lines may also name recipes, which recipe lines never do.
      m.set_line_item(i, i <= lines ? random_reference(rnd, ingredients, recipes, true) : 0);
      m.set_line_qty(i, awkward_real(rnd));
    }
    m.set_price(awkward_real(rnd));
    m.set_desired_gp(awkward_real(rnd));
    m.set_desired_gp_pct(awkward_real(rnd));
    m.set_dept(rnd.one_in(2) ? rnd.pick(mdepts) : awkward_text(rnd, 10));
    m.set_price_date(rnd.one_in(2) ? "12-10-1991" : awkward_text(rnd, 10));
    append(menu, m);
  }
  write("MENU2.DTA", menu, store::MenuItem::length);

  static const std::vector<std::string> mix_names = {"WEEK1", "A", "12345678", "LUNCH", "JUNE_91", "X-Y"};
  // Zero to three mix files, with names from a short list; a repeated name overwrites the earlier
  // file.
  for (int f = rnd.below(4); f > 0; --f) {
    std::vector<unsigned char> mix;
    for (int k = rnd.between(0, 30); k > 0; --k) {
      store::MixLine line;
      line.set_qty(awkward_real(rnd));
      // Three in four lines name a menu number from 1 to two past the last item, so some name
      // items that do not exist.
      line.set_menu_no(rnd.one_in(4) ? awkward_int(rnd) : static_cast<std::int16_t>(rnd.between(1, menu_items + 2)));
      line.set_menu_name(awkward_text(rnd, 25));
      append(mix, line);
    }
    write(rnd.pick(mix_names) + ".MIX", mix, store::MixLine::length);
  }
}

// ---------------------------------------------------------------- keys

namespace {

std::string random_letter_case(Random& rnd, char upper) {
  // Letters come in either case with equal odds; any other character is kept as it is.
  if (upper >= 'A' && upper <= 'Z' && rnd.one_in(2)) return std::string(1, static_cast<char>(upper - 'A' + 'a'));
  return std::string(1, upper);
}

void push_line(std::vector<console::Key>& out, const std::string& text) {
  // One key per character, then Enter, as a typed line.
  for (char c : text) out.emplace_back(1, c);
  out.push_back(console::key_enter);
}

std::string random_name(Random& rnd) {
  std::string name;
  for (int k = rnd.between(0, 30); k > 0; --k)
    name += static_cast<char>(rnd.one_in(6) ? rnd.between(128, 255) : rnd.between(32, 126));
  return name;
}

}  // namespace

std::vector<console::Key> random_keys(Random& rnd, std::size_t count) {
  // The single-key commands the menus take.
  static const std::string menu_letters = "IBMPRNEFLCAY+-";
  static const std::vector<std::string> numbers = {"12.5",  "0",      "-3", "1e40",  "abc",   "999", "1000",  "-32768",
                                                   "65536", "3.4E38", ".",  "1D2",   "  7  ", "nan", "inf",   "7x",
                                                   "1",     "2",      "6",  "99.99", "100",   "-0",  "1e-50", "4,5"};
  // Escape, Tab, Backspace, two-byte extended keys that start with NUL, a lone NUL, Delete,
  // control characters, newline and space.
  static const std::vector<console::Key> junk = {
      "\x1b", "\t", "\b", std::string("\0K", 2), std::string("\0M", 2), std::string("\0G", 2), std::string("\0O", 2),
      std::string("\0I", 2), std::string("\0Q", 2), std::string("\0;", 2), std::string("\0S", 2), std::string("\0R", 2),
      std::string(1, '\0'), "\x7f", "\x01", "\x02", "\x1a", "\n", " ",
      // Keys the terminal decoder gives for sequences without a PC key of
      // their own, Ctrl+Up and Ctrl+@.
      std::string("\0\0", 2), std::string("\0\x8d", 2), std::string("\0\x03", 2)};
  // The data-path change: mostly places that open, now and then one that
  // does not (the failure screen then wants a path that opens: Enter alone).
  static const std::vector<std::string> paths = {
      "", "", "C:", "C:\\", "C:\\DATA\\", "c:\\data\\", "A:", "C:\\NOWHERE\\", "\\DATA\\", "C:\\DATA", "  "};

  std::vector<console::Key> out;
  // One draw can push a whole line of up to 31 keys (a 30-character name and Enter), so 40 spare
  // places cover the overshoot that the final resize trims.
  out.reserve(count + 40);
  while (out.size() < count) {
    int roll = rnd.below(1000);
    if (roll < 400) {
      out.push_back(random_letter_case(
          rnd, menu_letters[static_cast<std::size_t>(rnd.below(static_cast<int>(menu_letters.size())))]));
    } else if (roll < 550) {
      out.emplace_back(1, static_cast<char>('0' + rnd.below(10)));
    } else if (roll < 650) {
      out.push_back(rnd.one_in(2) ? console::key_up : console::key_down);
    } else if (roll < 750) {
      out.push_back(console::key_enter);
    } else if (roll < 810) {
      push_line(out, rnd.pick(numbers));
    } else if (roll < 860) {
      push_line(out, random_name(rnd));
    } else if (roll < 990) {
      out.push_back(rnd.one_in(4) ? std::string(1, static_cast<char>(rnd.between(128, 255))) : rnd.pick(junk));
    } else if (roll < 993) {
      out.push_back(random_letter_case(rnd, 'Q'));
    } else if (roll < 996) {
      out.push_back(random_letter_case(rnd, 'S'));
    } else {
      // D then R (one in four) or C, then a path typed as a line.
      out.push_back(random_letter_case(rnd, 'D'));
      out.push_back(random_letter_case(rnd, rnd.one_in(4) ? 'R' : 'C'));
      push_line(out, rnd.pick(paths));
    }
  }
  out.resize(count);
  return out;
}

// ---------------------------------------------------------------- checks

std::string screen_model_fault(const console::ScreenModel& model) {
  // Only colours 7, 15 and 31 count as valid; the first cell with any other colour is reported,
  // and the checks stop there.
  auto allowed = [](int colour) { return colour == 7 || colour == 15 || colour == 31; };
  std::ostringstream out;
  for (int r = 1; r <= console::screen_rows; ++r)
    for (int c = 1; c <= console::screen_cols; ++c)
      if (!allowed(model.at(r, c).colour)) {
        out << "cell (" << r << ", " << c << ") has colour " << int(model.at(r, c).colour);
        return out.str();
      }
  // Once the cells pass, only the first of current colour, cursor position and text window that is
  // out of range is reported; an empty string means no fault.
  if (!allowed(model.colour))
    out << "current colour " << int(model.colour);
  else if (model.row < 1 || model.row > console::screen_rows || model.col < 1 || model.col > console::screen_cols)
    out << "cursor at (" << model.row << ", " << model.col << ")";
  else if (model.window_top < 1 || model.window_bottom > console::screen_rows || model.window_top > model.window_bottom)
    out << "text window " << model.window_top << " to " << model.window_bottom;
  return out.str();
}

// Holds every regular file under the folder, sub-folders included, by its path relative to the
// folder.
FolderSnapshot snapshot(const DataFolder& folder) {
  FolderSnapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), folder.path()).string();
    files[relative] = folder.bytes_of(relative);
  }
  return files;
}

namespace {

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Record length of a file by its name: a data file name may stand after a
// data path that was not ended by a backslash ("DATAINV.DTA").
std::size_t record_length_of(const std::string& relative, const std::map<std::string, std::size_t>& lengths) {
  // Only the upper-cased file name counts, so a data file in a sub-folder gets the same length as
  // at the top.
  std::string name = upper(fs::path(relative).filename().string());
  if (ends_with(name, ".MIX")) return store::MixLine::length;
  // Takes the longest matching known name. With the lengths KostraMonkeySubject gives,
  // "DATAINV.DTA" ends with "INV.DTA" and gets 73; a name matching none gets 0.
  std::size_t best = 0, best_tail = 0;
  for (const auto& [file, length] : lengths)
    if (ends_with(name, file) && file.size() > best_tail) {
      best = length;
      best_tail = file.size();
    }
  return best;
}

// Walks a file's live records the way the screens scan; a scan that does not
// end within the file is a fault.
std::vector<long> live_records(const store::ItemFile& items, std::vector<std::string>& faults,
                               const std::string& where) {
  std::vector<long> live;
  // A scan that returns more numbers than the file has records, with two to spare, must be going
  // round in a loop, so it is cut off there.
  long bound = items.file.record_count() + 2;
  std::optional<long> n = items.first_live();
  while (n) {
    live.push_back(*n);
    if (static_cast<long>(live.size()) > bound) {
      faults.push_back(where + ": a scan of live records does not end");
      break;
    }
    n = items.next_live_after(*n);
  }
  return live;
}

}  // namespace

// Opens the three item files found in one folder and costs every live ingredient, recipe and menu
// item, then every menu item named in its mix files. The results are dropped; only the scan faults
// are recorded, and a file that is missing is left closed.
void cost_everything_in(const fs::path& dir, std::vector<std::string>& faults) {
  store::DataFiles files;
  auto open_if_there = [&](store::RecordFile& f, const char* name) {
    fs::path p = dir / name;
    // One that cannot be opened (a folder in its place) has nothing to cost.
    if (fs::exists(p)) (void)f.open(p.string());
  };
  open_if_there(files.inv, "INV.DTA");
  open_if_there(files.rcp, "RECIPE2.DTA");
  open_if_there(files.menu, "MENU2.DTA");
  std::string where = dir.string();

  for (long n : live_records(store::ingredients_of(files.inv), faults, where + "/INV.DTA"))
    (void)store::cost_per_use_unit(files.ingredient(n));
  for (long n : live_records(store::recipes_of(files.rcp), faults, where + "/RECIPE2.DTA"))
    (void)store::cost_recipe(files.recipe(n), files.inv);
  for (long n : live_records(store::menu_items_of(files.menu), faults, where + "/MENU2.DTA"))
    (void)store::cost_menu_item(files.menu_item(n), files);

  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file() || !ends_with(upper(entry.path().filename().string()), ".MIX")) continue;
    store::RecordFile mix(store::MixLine::length);
    if (!mix.open(entry.path().string()).ok()) continue;
    for (long k = 1; k <= mix.record_count(); ++k) {
      store::MixLine line = mix.read_record<store::MixLine>(k);
      // A menu number of 0 or below ends the mix list; later lines are not costed.
      if (line.menu_no() <= 0) break;
      (void)store::cost_menu_item(files.menu_item(line.menu_no()), files);
    }
  }
  files.close_all();
}

std::vector<std::string> file_faults(const DataFolder& folder, const FolderSnapshot& before,
                                     const std::map<std::string, std::size_t>& record_lengths) {
  std::vector<std::string> faults;
  FolderSnapshot after = snapshot(folder);
  for (const auto& [name, bytes] : after) {
    auto old = before.find(name);
    // A file with the same bytes before and after is skipped; a new file is never reported as
    // shrunk, but it still gets the length check.
    if (old != before.end() && old->second == bytes) continue;  // not written by the run
    std::size_t length = record_length_of(name, record_lengths);
    if (old != before.end() && bytes.size() < old->second.size())
      faults.push_back(name + " shrank from " + std::to_string(old->second.size()) + " to " +
                       std::to_string(bytes.size()) + " bytes");
    // Length 0 means a name with no known record length, which is not checked. A 150-byte INV.DTA,
    // for example, is two 73-byte records and 4 bytes over.
    if (length != 0 && bytes.size() % length != 0)
      faults.push_back(name + " was written and holds " + std::to_string(bytes.size()) +
                       " bytes, not a whole number of " + std::to_string(length) + "-byte records");
  }
  cost_everything_in(folder.path(), faults);
  // Sub-folders are costed too, since the data path can be changed to one.
  for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
    if (entry.is_directory()) cost_everything_in(entry.path(), faults);
  return faults;
}

// ---------------------------------------------------------------- driver

std::string describe_key(std::string_view key) {
  std::string out;
  // A two-byte key starting with NUL is an extended key and shows as <0,n> with the second byte as
  // a number.
  if (key.size() == 2 && key[0] == '\0') return "<0," + std::to_string(static_cast<unsigned char>(key[1])) + ">";
  for (char c : key) {
    auto b = static_cast<unsigned char>(c);
    if (b == '\r')
      out += "<Enter>";
    else if (b < 32 || b >= 127)
      out += "<" + std::to_string(b) + ">";
    else
      out += c;
  }
  return out;
}

namespace {

// Lists up to `how_many` keys just before index `end`, clipped at the start and at the end of the
// list.
std::string keys_before(const std::vector<console::Key>& keys, std::size_t end, std::size_t how_many) {
  std::string out;
  for (std::size_t i = end > how_many ? end - how_many : 0; i < end && i < keys.size(); ++i)
    out += describe_key(keys[i]) + " ";
  return out;
}

// Ends the process when the key count stops moving for too long: a program
// caught in a loop that reads no key would otherwise block the test run.
class Watchdog {
 public:
  // thread_ is declared after mutex_, wake_ and stop_, so they are built before the thread starts
  // using them. The thread wakes every 200 ms or when notified.
  Watchdog(const std::atomic<std::size_t>& progress, std::chrono::seconds limit,
           std::function<std::string(std::size_t)> describe)
      : thread_([this, &progress, limit, describe = std::move(describe)] {
          std::unique_lock lock(mutex_);
          std::size_t seen = progress.load();
          auto last_move = std::chrono::steady_clock::now();
          while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            std::size_t now = progress.load();
            if (now != seen) {
              seen = now;
              last_move = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - last_move > limit) {
              std::fprintf(stderr, "\nMONKEY HANG: no key read for %lld s; %s\n", static_cast<long long>(limit.count()),
                           describe(now).c_str());
              std::fflush(stderr);
              // _Exit runs no destructors or handlers, so the process ends even while the main
              // thread is stuck holding what they would wait on.
              std::_Exit(3);
            }
          }
        }) {}
  ~Watchdog() {
    {
      // stop_ is set under the mutex so the thread cannot miss it between its check and its wait.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace

// ---------------------------------------------------------------- mix files

namespace {
bool is_mix_name(const std::string& name) { return ends_with(upper(name), ".MIX"); }
}  // namespace

MixFileWatch::MixFileWatch(const std::string& root) : root_(root) {
  // Non-blocking, so read_events can drain what is queued and return without waiting.
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("inotify is not available");
  // IN_MODIFY comes with every write and every change of length (truncation
  // included), so only files it names need a look.
  constexpr std::uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY;
  // Each watch descriptor maps to its folder relative to the root, empty for the root itself. Only
  // folders present now are watched.
  folders_[inotify_add_watch(fd_, root.c_str(), events)] = "";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      folders_[inotify_add_watch(fd_, entry.path().c_str(), events)] = relative;
    } else if (entry.is_regular_file() && is_mix_name(entry.path().filename().string())) {
      // The starting size of each mix file, for later growth or shrinking to be measured against.
      sizes_[relative] = entry.file_size();
    }
  }
}

MixFileWatch::~MixFileWatch() {
  if (fd_ >= 0) close(fd_);
}

// Names made and removed since the last look, in the order it happened.
void MixFileWatch::read_events() {
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    // Reads until nothing is queued; a buffer can hold several events of varying length.
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return;  // EAGAIN: nothing more
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Each event is its header followed by `len` bytes of name, so the next one starts past
      // both.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      // An event without a name is about the watched folder itself, not a file in it.
      if (event->len == 0) continue;
      const std::string name = event->name;
      if (!is_mix_name(name)) continue;
      const auto folder = folders_.find(event->wd);
      if (folder == folders_.end()) continue;
      const std::string relative = folder->second.empty() ? name : folder->second + "/" + name;
      // A deleted or moved-away file is remembered as deleted, and its size and any pending change
      // are dropped, so a later file under the same name starts fresh.
      if (event->mask & (IN_DELETE | IN_MOVED_FROM)) {
        deleted_.insert(relative);
        sizes_.erase(relative);
        changed_.erase(relative);
      } else if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
        // Recorded at size 0, so whatever the new file holds counts as growth, never as shrinking.
        sizes_[relative] = 0;  // a new file under that name
        changed_.insert(relative);
      } else if (sizes_.count(relative) != 0) {
        changed_.insert(relative);
      }
    }
  }
}

// Reads the queued events, then compares each changed file's size with the last size seen. It
// returns the first shrink found, or an empty string, and updates every size either way.
std::string MixFileWatch::check() {
  read_events();
  std::string fault;
  for (const std::string& relative : changed_) {
    std::error_code error;
    const std::uintmax_t now = fs::file_size(fs::path(root_) / relative, error);
    if (error) continue;  // removed just now: the delete is read next time
    std::uintmax_t& size = sizes_[relative];
    if (now < size && fault.empty()) {
      fault = relative + " shrank from " + std::to_string(size) + " to " + std::to_string(now) +
              " bytes without being deleted";
    }
    size = now;
  }
  changed_.clear();
  return fault;
}

MonkeyReport run_monkey(MonkeySubject& subject, const std::vector<console::Key>& keys,
                        std::chrono::seconds hang_limit) {
  MonkeyReport report;
  const FolderSnapshot before = snapshot(subject.folder());
  console::ScriptTerminal& terminal = subject.terminal();
  // Counts from the keys already read, so a terminal that was used before still reports this run's
  // keys from zero.
  const std::size_t first = terminal.keys_read();
  for (const console::Key& k : keys) terminal.push(k);

  std::atomic<std::size_t> progress{0};
  // The cap applies to the faults found after each key; the end-of-run faults are added in full.
  constexpr std::size_t max_reported = 5;
  MixFileWatch mix_files(subject.folder().path());
  terminal.set_key_observer([&](const console::ScreenModel& model) {
    std::size_t read = terminal.keys_read() - first;
    progress.store(read);
    // Checked after every key read, so the first bad screen is caught next to the keys that led to
    // it.
    std::string fault = screen_model_fault(model);
    if (!fault.empty() && report.failures.size() < max_reported)
      report.failures.push_back("screen after the keys " + keys_before(keys, read - 1, 20) + ": " + fault + "\n" +
                                model.dump());
    std::string mix_fault = mix_files.check();
    if (!mix_fault.empty() && report.failures.size() < max_reported)
      report.failures.push_back("after the keys " + keys_before(keys, read - 1, 20) + ": " + mix_fault);
  });

  {
    Watchdog watchdog(progress, hang_limit,
                      [&keys](std::size_t read) { return "the last keys read were: " + keys_before(keys, read, 30); });
    // Each pass starts the program afresh; a run that ends by itself with keys still waiting is
    // simply started again.
    while (terminal.keys_left() > 0) {
      std::size_t read_before = terminal.keys_read();
      ++report.runs;
      try {
        subject.run_from_start_up();
      } catch (const std::exception& e) {
        report.failures.push_back(std::string("the run ended by an exception (") + e.what() + ") after the keys " +
                                  keys_before(keys, terminal.keys_read() - first, 30));
        break;
      }
      // A run that reads no key would leave keys_left unchanged forever, so the loop stops.
      if (terminal.keys_read() == read_before) {
        report.failures.push_back("a run from start-up read no key: the monkey cannot go on");
        break;
      }
    }
  }
  // The observer captures locals of this function, so it is removed before they go.
  terminal.set_key_observer(nullptr);
  report.keys_read = terminal.keys_read() - first;
  // A mix file the program deleted on the way is a new file now.
  FolderSnapshot baseline = before;
  // A mix file the program deleted and made again is judged without its old bytes, so being
  // written shorter does not count as shrinking.
  for (const std::string& name : mix_files.deleted()) baseline.erase(name);
  for (std::string& f : file_faults(subject.folder(), baseline, subject.record_files())) report.failures.push_back(f);
  return report;
}

// ---------------------------------------------------------------- settings

std::size_t monkey_keys_per_seed(std::size_t default_keys) {
  // Unset or empty falls back to the default; text that is not a number gives 0 keys.
  const char* text = std::getenv("MONKEY_KEYS");
  if (text == nullptr || *text == '\0') return default_keys;
  return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
}

std::vector<std::uint32_t> monkey_seeds(const std::vector<std::uint32_t>& default_seeds) {
  const char* text = std::getenv("MONKEY_SEEDS");
  if (text == nullptr || *text == '\0') return default_seeds;
  // "3,17,40-49": single seeds and ranges.
  std::vector<std::uint32_t> seeds;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    if (item.empty()) continue;
    // The dash is searched from the second character, so "40-49" is a range of ten seeds while "3"
    // stands alone.
    auto dash = item.find('-', 1);
    unsigned long from = std::strtoul(item.c_str(), nullptr, 10);
    unsigned long to = dash == std::string::npos ? from : std::strtoul(item.c_str() + dash + 1, nullptr, 10);
    // A range given backwards, such as "9-5", adds no seeds.
    for (unsigned long s = from; s <= to; ++s) seeds.push_back(static_cast<std::uint32_t>(s));
  }
  return seeds;
}

std::vector<std::size_t> stray_control_bytes(std::string_view printed) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    auto c = static_cast<unsigned char>(printed[i]);
    // Carriage return, line feed and form feed are allowed; any other byte below 0x20, and DEL, is
    // reported by its position.
    if ((c < 0x20 && c != '\r' && c != '\n' && c != '\f') || c == 0x7F) at.push_back(i);
  }
  return at;
}

}  // namespace testing_support
