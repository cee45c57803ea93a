// The GL ES 2 program that draws textured, tinted quads: positions in
// surface pixels, turned to clip space by u_toClip (2 / surface size).
#pragma once

namespace engine::gles {

inline constexpr unsigned kPositionAttribute = 0;
inline constexpr unsigned kTexCoordAttribute = 1;
inline constexpr unsigned kColorAttribute = 2;

inline constexpr const char* kQuadVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_toClip;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_toClip - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// High precision where the device has it: texture coordinates of large
// pictures need more than mediump's 10 bits.
inline constexpr const char* kQuadFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

}  // namespace engine::gles
