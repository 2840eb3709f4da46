#pragma once
// The font atlas on the GPU at one byte a texel. ImGui's OpenGL backend uploads it as RGBA, four
// bytes a texel of which three are always white (4 MB for the game's atlas); this keeps only the
// coverage and has the GL read it back as white with that alpha, so every glyph and every solid
// shape (drawn from the atlas's white texel) looks the same, at a quarter of the memory.
// Needs the GL context current.

namespace engine::ui {

class FontTexture {
public:
    FontTexture() = default;
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    // Once the backend has made its own texture (its first NewFrame) and while the atlas still
    // holds its pixels: puts the one-byte texture in its place. Later calls do nothing.
    void replaceBackendTexture();

private:
    unsigned texture_ = 0;  // GL name
    bool done_ = false;
};

}  // namespace engine::ui
