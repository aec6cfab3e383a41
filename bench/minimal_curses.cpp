// The anchor of the start-up measurement: the least a C++ program linked
// with ncursesw alone does to show a screen on a terminal and wait for a key
// (tools/measure_startup.py times kostra beside it).
#include <curses.h>

#include <clocale>
#include <string>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  const std::string words = "Press any key to continue";
  mvaddstr(12, 27, words.c_str());
  refresh();
  getch();
  endwin();
  return 0;
}
