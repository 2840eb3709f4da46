#pragma once
// The game's static values, the state that outlives scenes (level numbers, the music switch,
// outcome flags), in one table: the runner's dump reads it and the tests reset it through it, so
// a new static is added here once.

#include <span>
#include <string_view>
#include <variant>

template <class T>
struct StaticField {
    T* at;
    T startValue;
};

struct GameStatic {
    std::string_view owner;  // the class that holds it
    std::string_view name;   // the field, spelled as the class spells it
    // Dumped as statics[owner][name] (the level controllers' outcome flags), else statics[name].
    bool groupedByOwner;
    std::variant<StaticField<bool>, StaticField<int>> field;
};

std::span<const GameStatic> gameStatics();
// Every static back to the value it has when the game starts.
void resetGameStatics();
