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
template <class State>
void run_screens(State& state, Next<State> first) {
  for (Next<State> next = first; next.run != nullptr;) next = next.run(state);
}

}  // namespace console
