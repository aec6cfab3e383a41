#pragma once
// How the screens of a program hand over to each other.
//
// A screen is a function that runs until it hands over and returns the screen
// to run next. One loop runs them, so hand-overs never nest and the stack
// stays flat however long the program runs. An empty Next ends the program.
// A dialog that always comes back to its caller is an ordinary call instead.
namespace console {

template <class State>
struct Next {
  Next (*run)(State&) = nullptr;
};

// Runs screens from `first` until one ends the program.
//
// A screen that cannot go on (a record file that could not be read) throws
// State::Failure. The program's State::recover then tells the user and names
// the screen to go on with; `saved_meanwhile` says whether the screen had
// written anything before it gave up (State::writes_made() counts writes).
template <class State>
void run_screens(State& state, Next<State> first) {
  for (Next<State> next = first; next.run != nullptr;) {
    const auto writes_before = state.writes_made();
    try {
      next = next.run(state);
    } catch (const typename State::Failure& failure) {
      next = State::recover(state, failure, state.writes_made() != writes_before);
    }
  }
}

}  // namespace console
