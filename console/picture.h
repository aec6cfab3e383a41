#pragma once
// Numbers through print pictures, and whole numbers in their plain screen form.
//
// A picture: "#" a digit position; "." the decimal point; "," among the
// positions before the point groups the integer part by three with commas (the
// comma takes a position); "$$" at the start is a floating dollar sign directly
// left of the first digit (one of its two positions may hold a digit); one "$"
// at the start is a dollar sign fixed in the first column. The value is
// rounded to the decimals the picture shows, right-aligned, a 0 before the
// point when the integer part is 0, a minus sign directly before the first
// digit (taking a position). A value that does not fit is written whole with
// "%" in front, wider than the picture.
#include <string>
#include <string_view>

namespace console {

std::string format_using(std::string_view picture, double value);
// An integer without a picture: a sign position (blank or "-"), the digits,
// one trailing blank.
std::string format_int(long n);

// The print-picture slots set at start-up and used by every screen and report.
struct Pictures {
  std::string pic_pack = "####.##";
  std::string pic_qty = "###.##";
  std::string pic_yield = "###.##";
  std::string pic_num2 = "####.##";
  std::string pic_unitcost_plain = " ##.####";
  std::string pic_unitcost = "$$##.####";
  std::string pic_money_wide = "$$####.####";
  std::string pic_num4 = "###.####";
  std::string pic_fixed_dollar = "$##.####";
  std::string pic_cost = "$$###.##";
  std::string pic_money = "$$##.##";
  std::string pic_num2b = "####.##";
  std::string pic_unitcost2 = "$$##.####";
};

}  // namespace console
