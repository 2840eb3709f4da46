#pragma once
// Saved values by key, kept between runs of the game. Each set is saved when it returns.

#include <string>
#include <string_view>

namespace PlayerPrefs {

// 0 when the key is missing or holds a text.
int getInt(std::string_view key);
// Replaces whatever the key held.
void setInt(std::string_view key, int value);
// The empty text when the key is missing or holds an integer.
const std::string& getString(std::string_view key);
// Replaces whatever the key held.
void setString(std::string_view key, std::string_view value);

}  // namespace PlayerPrefs
