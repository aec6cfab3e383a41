// Both programs run for real: kostra starts vendix in its place and vendix
// starts kostra again, each in the same terminal with its own start-up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "pty_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kostra_menu = "********** MAIN MENU **********";

// The two programs side by side in the working folder, as they are installed.
void install_side_by_side(const fs::path& folder) {
  for (const char* name : {"kostra", "vendix"})
    fs::copy_file(program_path(name), folder / name, fs::copy_options::overwrite_existing);
}

TEST(HandOver, KostraToVendixAndBack) {
  PtySession session(program_path("kostra"));
  install_side_by_side(session.folder());
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4")) << session.screen_dump();
  session.type(" ");
  ASSERT_TRUE(session.wait_for_text(7, 27, kostra_menu)) << session.screen_dump();

  session.type("S");
  ASSERT_TRUE(session.wait_for_text(8, 38, "VENDIX")) << session.screen_dump();
  EXPECT_TRUE(session.wait_for_text(12, 29, "F -- Select a VENDIX File"));
  EXPECT_TRUE(session.wait_for_text(14, 29, "R -- Return to KOSTRA"));
  EXPECT_TRUE(session.wait_for_text(16, 29, "Q -- Quit VENDIX (to DOS)"));

  session.type("r");
  // kostra begins again with its own start-up: the title screen first.
  ASSERT_TRUE(session.wait_for_text(5, 72, "5.4", std::chrono::seconds(10))) << session.screen_dump();
  session.type(" ");
  ASSERT_TRUE(session.wait_for_text(7, 27, kostra_menu)) << session.screen_dump();
  session.type("q");
  std::optional<int> status = session.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(session.wait_for_text(10, 38, "KOSTRA"));
}

TEST(HandOver, VendixQuitsWithTheAboutScreen) {
  PtySession session(program_path("vendix"));
  ASSERT_TRUE(session.wait_for_text(8, 38, "VENDIX")) << session.screen_dump();
  session.type("Q");
  std::optional<int> status = session.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_TRUE(session.wait_for_text(8, 31, "VENDIX Version 1.1")) << session.screen_dump();
  EXPECT_TRUE(session.wait_for_text(10, 15, "VENDIX is a part of the KOSTRA Food Costing System"));
  EXPECT_TRUE(session.wait_for_text(12, 38, "KOSTRA"));
  EXPECT_TRUE((session.terminal_modes().c_lflag & ECHO) != 0);
}

TEST(HandOver, VendixWithoutKostraSaysItWasNotFound) {
  // vendix alone in a folder of its own, so kostra is found neither in the
  // working folder nor beside the running program.
  const fs::path bin = fs::temp_directory_path() / ("vendix-e2e-bin-" + std::to_string(getpid()));
  fs::create_directories(bin);
  fs::copy_file(program_path("vendix"), bin / "vendix", fs::copy_options::overwrite_existing);
  {
    PtySession session((bin / "vendix").string());
    ASSERT_TRUE(session.wait_for_text(8, 38, "VENDIX")) << session.screen_dump();
    session.type("R");
    ASSERT_TRUE(session.wait_for_text(4, 19, "KOSTRA was not found in the current directory")) << session.screen_dump();
    EXPECT_TRUE(session.wait_for_text(8, 31, "VENDIX Version 1.1"));
    std::optional<int> status = session.wait_exit();
    EXPECT_TRUE(status.has_value());
  }
  fs::remove_all(bin);
}

}  // namespace
}  // namespace e2e
