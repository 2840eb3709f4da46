#pragma once
// Binds button operation names to a behaviour's member functions.
//
//   bool MainMenu::runOperation(std::string_view name, std::string_view text) {
//       static constexpr Operation<MainMenu> operations[] = {{"Play", &MainMenu::Play},
//                                                             {"Link", &MainMenu::Link}};
//       return runOperationFrom(*this, operations, name, text);
//   }

#include <string>
#include <string_view>

template <class T>
struct Operation {
    constexpr Operation(std::string_view operationName, void (T::*operation)())
        : name(operationName), plain(operation) {}
    constexpr Operation(std::string_view operationName, void (T::*operation)(const std::string&))
        : name(operationName), withText(operation) {}

    std::string_view name;
    void (T::*plain)() = nullptr;
    void (T::*withText)(const std::string&) = nullptr;
};

template <class T, std::size_t N>
bool runOperationFrom(T& self, const Operation<T> (&operations)[N], std::string_view name, std::string_view text) {
    for (const Operation<T>& operation : operations) {
        if (operation.name != name) continue;
        if (operation.plain) {
            (self.*operation.plain)();
        } else {
            (self.*operation.withText)(std::string(text));
        }
        return true;
    }
    return false;
}
