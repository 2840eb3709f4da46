#include "engine/render/gl/shader_sources.h"

#include "engine/render/gl/gl_flavor.h"

namespace engine::gl {

const char* shaderPreamble(GlFlavor flavor) {
    if (flavor == GlFlavor::Es30)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision mediump sampler2D;\n"
               "precision mediump sampler2DShadow;\n"
               "precision mediump sampler2DArray;\n";
    return "#version 330 core\n";
}

const char* flavorName(GlFlavor flavor) { return flavor == GlFlavor::Es30 ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

namespace {

// Fog and haze, shared by the lit and particle programs.
#define MUDHAUL_FOG_GLSL                                                             \
    "uniform vec3 uFogColor;\n"                                                      \
    "uniform float uFogDensity;\n"                                                   \
    "vec3 applyFog(vec3 color, float distance) {\n"                                  \
    "    float f = 1.0 - exp(-uFogDensity * distance);\n"                            \
    "    return mix(color, uFogColor, clamp(f, 0.0, 1.0));\n"                        \
    "}\n"

// Fog that is densest at the foot of the land (uFogBase) and thins with height, so valleys haze
// over and hilltops stand out: the exponential fog's density integrated along the view ray.
#define MUDHAUL_HEIGHT_FOG_GLSL                                                        \
    "uniform float uFogBase;\n"                                                        \
    "float heightFog(vec3 world, vec3 eye, float density) {\n"                         \
    "    float distance = length(world - eye);\n"                                      \
    "    float k = (world.y - eye.y) * (1.0 / 40.0);\n"                                \
    "    float along = abs(k) > 0.001 ? (1.0 - exp(-k)) / k : 1.0 - 0.5 * k;\n"        \
    "    float atEye = min(exp((uFogBase - eye.y) * (1.0 / 40.0)), 3.0);\n"            \
    "    return clamp(1.0 - exp(-density * distance * atEye * along), 0.0, 1.0);\n"   \
    "}\n"

// The truck's headlights: two cones (position and 1 / range squared; direction and the cosine
// where the cone ends), their colour already faded by daylight; black when unused. spotReach is
// how much of cone i's light gets to `world` (l: the way to the lamp): it falls off nearly as the
// square of the distance, as a lamp's does (full at 8 m, a quarter at 20 m), to nothing at the
// range, so a pale surface far down the beam is not lit as flat and bright as the track close by.
#define MUDHAUL_SPOT_REACH_GLSL                                                         \
    "uniform vec4 uSpotPosition[2];\n"                                                 \
    "uniform vec4 uSpotDirection[2];\n"                                                \
    "uniform vec3 uSpotColor[2];\n"                                                    \
    "float lampReach(vec4 position, vec3 aim, vec2 edges, vec3 world, out vec3 l) {\n" \
    "    vec3 toLight = position.xyz - world;\n"                                       \
    "    float d2 = dot(toLight, toLight);\n"                                          \
    "    l = toLight * inversesqrt(max(d2, 0.0001));\n"                                \
    "    float cone = smoothstep(edges.x, edges.y, -dot(l, aim));\n"                    \
    "    float fade = clamp(1.0 - d2 * position.w, 0.0, 1.0);\n"                       \
    "    return cone * fade * 2.0 / (1.0 + d2 * (1.0 / 64.0));\n"                     \
    "}\n"                                                                             \
    "float spotReach(int i, vec3 world, out vec3 l) {\n"                               \
    "    vec4 cone = uSpotDirection[i];\n"                                             \
    "    return lampReach(uSpotPosition[i], cone.xyz, vec2(cone.w, cone.w + 0.12), world, l);\n" \
    "}\n"

// In the vertex-light tier the two lamps are lit as one: a lamp between them (nearer the brighter)
// with both their lights, aimed between them, its cone's edge widened by the angle they are toed
// apart and the angle their distance apart spans 20 m ahead, its full middle kept.
// The truck's lamps are a metre and a half apart and aimed alike, and their pools are one pool
// seen from behind the truck: a pixel then works out one lamp instead of two.
#define MUDHAUL_SPOT_GLSL                                                               \
    MUDHAUL_SPOT_REACH_GLSL                                                            \
    "#if VERTEX_LIGHT\n"                                                               \
    "vec3 spotLight(vec3 world, vec3 normal) {\n"                                      \
    "    float first = dot(uSpotColor[0], vec3(1.0));\n"                               \
    "    float second = dot(uSpotColor[1], vec3(1.0));\n"                              \
    "    float share = second / max(first + second, 0.0001);\n"                        \
    "    vec4 position = mix(uSpotPosition[0], uSpotPosition[1], share);\n"            \
    "    vec4 aim = mix(uSpotDirection[0], uSpotDirection[1], share);\n"               \
    "    float apart = 0.5 * length(uSpotDirection[0].xyz - uSpotDirection[1].xyz) +\n" \
    "                  0.5 * length(uSpotPosition[0].xyz - uSpotPosition[1].xyz) / 20.0;\n" \
    "    float widen = apart * 4.0 * share * (1.0 - share) * sqrt(max(1.0 - aim.w * aim.w, 0.0));\n" \
    "    vec3 l;\n"                                                                    \
    "    float reach = lampReach(position, normalize(aim.xyz), vec2(aim.w - widen, aim.w + 0.12), world, l);\n" \
    "    return (uSpotColor[0] + uSpotColor[1]) * (reach * max(dot(normal, l), 0.0));\n" \
    "}\n"                                                                             \
    "#else\n"                                                                          \
    "vec3 spotLight(vec3 world, vec3 normal) {\n"                                      \
    "    vec3 sum = vec3(0.0);\n"                                                      \
    "    for (int i = 0; i < 2; ++i) {\n"                                              \
    "        vec3 l;\n"                                                                \
    "        float reach = spotReach(i, world, l);\n"                                  \
    "        sum += uSpotColor[i] * (reach * max(dot(normal, l), 0.0));\n"             \
    "    }\n"                                                                          \
    "    return sum;\n"                                                                \
    "}\n"                                                                             \
    "#endif\n"

// Light is worked out in linear terms; the end of each world shader maps it to the screen with a
// filmic curve (Hejl and Burgess-Dawson's) that has the screen's sRGB response folded in: a few
// ALU operations, no pow() and no full-screen pass. Fog and the sky are screen colours already,
// so the fog is mixed in after, and the horizon meets the sky exactly.
#define MUDHAUL_DISPLAY_GLSL                                                          \
    "vec3 toDisplay(vec3 linear) {\n"                                                \
    "    vec3 x = max(linear - 0.004, 0.0);\n"                                       \
    "    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);\n"             \
    "}\n"

// Surface: 0 standard, 1 terrain, 2 mud, 3 water, 4 glow, 5 metal, 6 rubber, 7 glass. A program
// is built for one kind (SURFACE defined), so the compiler drops the other kinds' work: a software
// rasteriser runs every branch of a pixel shader, taken or not. What varies over metres is worked
// out at the vertices and interpolated, and each kind carries only the inputs it reads.
// HEADLIGHTS 1 builds the program that adds the truck's headlights, used only while they shine.
// The models' kinds (standard, metal, rubber) make one lookup in their base colour texture.
// VERTEX_LIGHT 1 is the tier for a rasteriser that shades on the CPU: the sun, the sky's light and
// the highlights of the models' kinds are lit at their vertices, and the ground reads one colour
// texture a pixel (see below).
#define MUDHAUL_SURFACE_GLSL \
    "#ifndef SURFACE\n"     \
    "#define SURFACE 0\n"   \
    "#endif\n"              \
    "#define TEXTURED (SURFACE == 0 || SURFACE == 5 || SURFACE == 6)\n" \
    "#ifndef HEADLIGHTS\n"  \
    "#define HEADLIGHTS 0\n" \
    "#endif\n"              \
    "#ifndef VERTEX_LIGHT\n" \
    "#define VERTEX_LIGHT 0\n" \
    "#endif\n"              \
    "#define LIT_AT_VERTICES (VERTEX_LIGHT == 1 && TEXTURED)\n"

// The light and the looks both stages may work out: the lighting uniforms, the sun's shadow and
// highlight, and how metal and rubber change a surface.
#define MUDHAUL_LIGHT_GLSL                                                                      \
    "uniform vec4 uColor;\n"                                                                    \
    "uniform float uGloss;\n"                                                                   \
    "uniform vec3 uSunDirection;\n"  /* towards the sun */                                      \
    "uniform vec3 uSunColor;\n"                                                                 \
    "uniform vec3 uAmbientSky;\n"    /* the light from the sky above (linear) */                \
    "uniform vec3 uAmbientGround;\n" /* and from the land and haze below */                     \
    "uniform vec3 uSkyColor;\n"      /* what shiny surfaces mirror (linear) */                  \
    "uniform vec3 uCameraPosition;\n"                                                           \
    "uniform sampler2DShadow uShadowMap;\n"                                                     \
    "uniform int uShadows;\n"                                                                   \
    "float sunShadow(vec3 p) {\n" /* p: the point in the sun's view, less the bias */          \
    "    bool outside = any(greaterThanEqual(p, vec3(1.0))) || p.x <= 0.0 || p.y <= 0.0;\n"     \
    "    float lit = texture(uShadowMap, p);\n" /* the linear comparison softens over 2x2 */   \
    "    return (uShadows == 0 || outside) ? 1.0 : mix(0.35, 1.0, lit);\n"                      \
    "}\n"                                                                                       \
    "float shadowBias(float diffuse) { return 0.0015 + 0.003 * (1.0 - diffuse); }\n"           \
    "float sunHighlight(vec3 normal, vec3 view, float gloss, float strength) {\n"              \
    "    vec3 halfway = normalize(uSunDirection + view);\n"                                    \
    "    return pow(max(dot(normal, halfway), 0.0), exp2(2.0 + gloss * 9.0)) * strength * (0.3 + gloss);\n" \
    "}\n"                                                                                       \
    /* the ground's layers and the models' pictures hold the square root of their linear light */ \
    "vec4 fromRoot(vec4 texel) { return vec4(texel.rgb * texel.rgb, texel.a); }\n"               \
    "vec3 skyLight(float normalY) { return mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * normalY); }\n" \
    /* painted, concrete, wood: what faces the sky darkens as rain soaks it, as the ground does */ \
    "float soakedShade(float wetness, float normalY) { return 1.0 - 0.45 * wetness * clamp(normalY, 0.0, 1.0); }\n" \
    "void metalOrRubber(inout vec3 albedo, inout float gloss, inout float specularStrength) {\n" \
    "#if SURFACE == 5\n"                                                                        \
    "    gloss = max(gloss, 0.75);\n"                                                           \
    "    specularStrength = 0.8;\n"                                                             \
    "    albedo = mix(albedo, uSkyColor, 0.04);\n" /* linear: a little of the sky goes a long way */ \
    "#elif SURFACE == 6\n"                                                                      \
    "    albedo *= 0.35;\n"                                                                     \
    "    gloss = 0.1;\n"                                                                        \
    "    specularStrength = 0.08;\n"                                                            \
    "#endif\n"                                                                                  \
    "}\n"

// The ground is lit at its vertices (metres apart on a smooth heightfield, so nothing shows): its
// pixels only blend two textures (the relief's light is baked into them) and look up the shadow.
// In the vertex-light tier a pixel reads one texture, the layer that weighs most there, and the
// other layer shows as its mean colour. Everything else is lit per pixel, or in that tier at its
// vertices. The shadow stays per pixel in both: the truck's and the trees' are too small for a
// grid of vertices metres apart. The ground
// covers most of the screen: on a software rasteriser each texture lookup in its pixel shader
// costs about a tenth of a level's frame.
constexpr char kLitVertex[] = MUDHAUL_SURFACE_GLSL MUDHAUL_HEIGHT_FOG_GLSL MUDHAUL_LIGHT_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uFogDensity;
#if SURFACE == 1
uniform sampler2D uMud;
uniform sampler2DArray uGroundAlbedo;
uniform float uWetness;      // rain on the ground, 0 dry to 1 soaked
uniform float uHaze;         // the air between the eye and land far off, per metre: it reads as far
flat out int vOther;         // the other detail layer than grass
out vec4 vGround;            // how much of the other layer shows; unused; the texture coordinates
out vec4 vLight;             // sunlight, skylight, specular, fog
out vec4 vTint;              // what the material's colour and the wet do to the textures; the sky's sheen
out vec3 vShadow;            // the sun's orthographic view, less the bias: no divide
#if VERTEX_LIGHT
flat out vec3 vGrassMean;    // the two layers' mean colours
flat out vec3 vOtherMean;
#endif
#if HEADLIGHTS
out vec3 vWorld;
#endif
#elif LIT_AT_VERTICES
uniform float uWetness;
out vec4 vAmbientLit;        // the sky's light on the surface's colour; its alpha
out vec4 vSunLit;            // the sun's light on its colour, before the shadow; fog
out vec3 vHighlight;         // the sun's highlight, before the shadow
out vec3 vShadow;
out vec2 vUv;
#if HEADLIGHTS
out vec3 vWorld;
out vec3 vNormal;
out vec3 vAlbedo;
#endif
#else
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vFog;
#if TEXTURED
out vec2 vUv;
#endif
#if SURFACE == 4
out vec3 vLocal;
#else
out vec3 vShadow;
#endif
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = transpose(inverse(mat3(model))) * aNormal;
    gl_Position = uViewProjection * world;
#if SURFACE == 1
    normal = normalize(normal);
    // The course's surfaces come as the vertex colour, white less the weights of firm dirt, wet
    // mud, gravel and rock; the rest is meadow, with rock where it is steep.
    vec4 splat = 1.0 - aColor;
    float detail = textureLod(uMud, world.xz * 0.0126, 0.0).a;
    float patches = textureLod(uMud, world.xz * 0.011, 0.0).a;  // tens of metres across: hides the tiling
    float slope = 1.0 - clamp(normal.y, 0.0, 1.0);
    float rock = max(smoothstep(0.22, 0.45, slope + (detail - 0.5) * 0.2), splat.a);
    float track = min(splat.r + splat.g + splat.b, 1.0);
    float mud = track * splat.g / max(splat.r + splat.g + splat.b, 0.001);
    // A pixel blends the meadow with one other layer, its triangle's: the track's or the rock's
    // (the track runs on the flat, so the two seldom meet). Two lookups in all.
    int other = rock > track ? 4 : (splat.r >= splat.g && splat.r >= splat.b ? 1 : (splat.g >= splat.b ? 2 : 3));
    float otherWeight = max(rock, track);
    vOther = other;

    vec3 toCamera = uCameraPosition - world.xyz;
    float distance = length(toCamera);
    vec3 view = toCamera / max(distance, 0.001);
    // Rain wets everything but the steepest rock: the ground darkens, its highlight sharpens and
    // it mirrors the sky, most at a grazing angle.
    float rain = uWetness * (1.0 - 0.6 * rock);
    float wet = max(mud * (1.0 - rock), rain);
    float gloss = mix(0.05, 0.6, wet);
    float sun = max(dot(normal, uSunDirection), 0.0);
    float specular = sunHighlight(normal, view, gloss, 0.35 * wet);
    float grazing = 1.0 - max(dot(normal, view), 0.0);
    float grazing2 = grazing * grazing;
    float sheen = rain * 0.5 * grazing2 * grazing2 * grazing;
    float fog = max(heightFog(world.xyz, uCameraPosition, uFogDensity), 1.0 - exp(-uHaze * distance));

    // The material's colour only warms or cools the ground; the textures carry it.
    vec3 base = uColor.rgb;
    vec3 tint = mix(vec3(1.0), base / max(max(base.r, base.g), max(base.b, 0.001)), 0.3) *
                (mix(0.8, 1.15, patches) * (1.0 - 0.3 * rain));
    vGround = vec4(otherWeight, 0.0, world.xz * 0.25);
    vLight = vec4(sun, 0.5 + 0.5 * normal.y, specular, fog);
    vTint = vec4(tint, sheen);
    vShadow = (uShadowMatrix * world).xyz - vec3(0.0, 0.0, shadowBias(sun));
#if VERTEX_LIGHT
    // The smallest mip is one texel: the layer's mean colour.
    vGrassMean = fromRoot(textureLod(uGroundAlbedo, vec3(0.5, 0.5, 0.0), 12.0)).rgb;
    vOtherMean = fromRoot(textureLod(uGroundAlbedo, vec3(0.5, 0.5, float(other)), 12.0)).rgb;
#endif
#if HEADLIGHTS
    vWorld = world.xyz;
#endif
#elif LIT_AT_VERTICES
    normal = normalize(normal);
    vec3 toCamera = uCameraPosition - world.xyz;
    vec3 view = toCamera / max(length(toCamera), 0.001);
    vec4 color = uColor * aColor;
    vec3 albedo = color.rgb;
    float gloss = uGloss;
    float specularStrength = 0.25;
#if SURFACE == 0
    albedo *= soakedShade(uWetness, normal.y);
#endif
    metalOrRubber(albedo, gloss, specularStrength);
    float diffuse = max(dot(normal, uSunDirection), 0.0);
    vAmbientLit = vec4(albedo * skyLight(normal.y), color.a);
    vSunLit = vec4(uSunColor * (albedo * diffuse), heightFog(world.xyz, uCameraPosition, uFogDensity));
    vHighlight = uSunColor * sunHighlight(normal, view, gloss, specularStrength);
    vShadow = (uShadowMatrix * world).xyz - vec3(0.0, 0.0, shadowBias(diffuse));
    vUv = aUv;
#if HEADLIGHTS
    vWorld = world.xyz;
    vNormal = normal;
    vAlbedo = albedo;
#endif
#else
    vWorld = world.xyz;
    vNormal = normal;
    vColor = aColor;
    vFog = heightFog(world.xyz, uCameraPosition, uFogDensity);
#if TEXTURED
    vUv = aUv;
#endif
#if SURFACE == 4
    vLocal = aPosition;
#else
    vShadow = (uShadowMatrix * world).xyz;
#endif
#endif
}
)";

constexpr char kLitFragment[] = MUDHAUL_SURFACE_GLSL MUDHAUL_FOG_GLSL MUDHAUL_SPOT_GLSL MUDHAUL_DISPLAY_GLSL MUDHAUL_LIGHT_GLSL R"(
#if SURFACE == 1
flat in int vOther;
in vec4 vGround;
in vec4 vLight;
in vec4 vTint;
in vec3 vShadow;
#if VERTEX_LIGHT
flat in vec3 vGrassMean;
flat in vec3 vOtherMean;
#endif
#if HEADLIGHTS
in vec3 vWorld;
#endif
#elif LIT_AT_VERTICES
in vec4 vAmbientLit;
in vec4 vSunLit;
in vec3 vHighlight;
in vec3 vShadow;
in vec2 vUv;
#if HEADLIGHTS
in vec3 vWorld;
in vec3 vNormal;
in vec3 vAlbedo;
#endif
#else
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vFog;
#if TEXTURED
in vec2 vUv;
#endif
#if SURFACE == 4
in vec3 vLocal;
#else
in vec3 vShadow;
#endif
#endif
layout(location = 0) out vec4 fragColor;

uniform float uWetness;
uniform float uTime;
uniform vec3 uBoundsMin;     // the mesh's local bounds, for glowing edges
uniform vec3 uBoundsMax;
uniform sampler2D uMud;
uniform sampler2DArray uGroundAlbedo;   // grass, firm dirt, wet mud, gravel, rock; the relief's light in them
uniform sampler2D uBaseColor;           // the material's picture, as the square root of its light; white if none

#if SURFACE == 1
void main() {
    vec2 uv = vGround.zw;
#if VERTEX_LIGHT
    // The layer that weighs most here is read; the other shows as its mean colour. Where the two
    // weigh the same, either side gives the same colour, so only the grain changes there.
    float other = step(0.5, vGround.x);
    float unread = abs(vGround.x - other);
    vec3 read = fromRoot(texture(uGroundAlbedo, vec3(uv, float(vOther) * other))).rgb;
    vec3 albedo = mix(read, mix(vOtherMean, vGrassMean, other), unread) * vTint.rgb;
#else
    vec3 grass = fromRoot(texture(uGroundAlbedo, vec3(uv, 0.0))).rgb;
    vec3 other = fromRoot(texture(uGroundAlbedo, vec3(uv, float(vOther)))).rgb;
    vec3 albedo = mix(grass, other, vGround.x) * vTint.rgb;
#endif
    float shadow = sunShadow(vShadow);
    vec3 light = mix(uAmbientGround, uAmbientSky, vLight.y) + uSunColor * (vLight.x * shadow);
#if HEADLIGHTS
    light += spotLight(vWorld, vec3(0.0, 1.0, 0.0));
#endif
    vec3 lit = albedo * light + uSunColor * (vLight.z * shadow) + uSkyColor * vTint.a;
    fragColor = vec4(mix(toDisplay(lit), uFogColor, vLight.w), 1.0);
}
#elif LIT_AT_VERTICES
void main() {
    vec4 picture = fromRoot(texture(uBaseColor, vUv));
    float shadow = sunShadow(vShadow);
    vec3 lit = picture.rgb * (vAmbientLit.rgb + vSunLit.rgb * shadow) + vHighlight * shadow;
#if HEADLIGHTS
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    lit += picture.rgb * vAlbedo * spotLight(vWorld, normal);
#endif
    fragColor = vec4(mix(toDisplay(lit), uFogColor, vSunLit.a), vAmbientLit.a * picture.a);
}
#else

void main() {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 view = toCamera / max(distance, 0.001);
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= fromRoot(texture(uBaseColor, vUv));
#endif
    float gloss = uGloss;
    float alpha = base.a;
    vec3 albedo = base.rgb;
    float specularStrength = 0.25;

#if SURFACE == 4  // glow: unlit, pulsing, brightest at the edges of its box; its colour is a screen colour
    vec3 extent = max(uBoundsMax - uBoundsMin, vec3(0.001));
    vec3 q = (vLocal - uBoundsMin) / extent;
    vec3 edge = min(q, 1.0 - q);
    float nearEdge = 1.0 - smoothstep(0.0, 0.08, min(min(edge.x + step(0.999, abs(normal.y)), edge.y), edge.z));
    float rise = 1.0 - clamp(q.y, 0.0, 1.0);
    float pulse = 0.75 + 0.25 * sin(uTime * 3.0);
    vec3 glow = min(albedo * (0.85 + 0.45 * nearEdge) * pulse + vec3(0.12 * nearEdge), vec3(1.0));
    fragColor = vec4(applyFog(glow, distance * 0.5), clamp(alpha * (0.25 + 0.55 * rise + 0.6 * nearEdge), 0.0, 1.0));
#else
#if SURFACE == 0
    albedo *= soakedShade(uWetness, normal.y);
#elif SURFACE == 2  // mud: dark, wet, glossy, slowly shifting
    vec2 uv = vWorld.xz * 0.25;
    vec4 mud = texture(uMud, uv + vec2(uTime * 0.01, 0.0));
    albedo *= mud.rgb * mud.rgb * 5.0;  // its texels are screen colours; squared, near enough linear
    float wetness = max(uWetness, 0.6);
    gloss = mix(0.5, 0.9, wetness);
    specularStrength = 0.6 * wetness;
    normal = normalize(normal + vec3(mud.a - 0.5, 0.0, mud.g - 0.5) * 0.25);
#elif SURFACE == 3  // water: murky, darker where deep, moving ripples, foam along the shore, sky reflection at grazing angles
    // The sheet's vertex colours lay out its depth: their rgb darkens it towards its deep middle and
    // their alpha falls towards the shore, where the bed shows through: from 1 to 0.35 at the edge,
    // so shore runs from 0 to 1 over that band.
    float shore = clamp((1.0 - vColor.a) * 1.54, 0.0, 1.0);
    vec2 uv = vWorld.xz * 0.3;
    float a = texture(uMud, uv + vec2(uTime * 0.06, uTime * 0.035)).a;
    // the second layer turned and finer, so the two never line up into a visible tiling
    float b = texture(uMud, mat2(0.8, -0.6, 0.6, 0.8) * uv * 1.9 - vec2(uTime * 0.045, -uTime * 0.03)).a;
    normal = normalize(normal + vec3(a - 0.5, 0.0, b - 0.5) * 0.7);
    float fresnel = pow(1.0 - max(dot(normal, view), 0.0), 3.0);
    vec3 murk = albedo * vec3(0.55, 0.6, 0.45);
    albedo = mix(murk, uSkyColor, 0.15 + 0.6 * fresnel);
    alpha = clamp(alpha * (0.7 + 0.3 * fresnel), 0.0, 1.0);
    alpha *= 2.0 - alpha;  // drawn from above only: as opaque as a sheet's two faces blended
    // The shallows show their muddy bed, and a thin broken line of foam runs where the ripples
    // come in to the shore.
    albedo = mix(albedo, vec3(0.09, 0.07, 0.05), shore * 0.75);
    float line = shore + (a + b - 1.0) * 0.5;
    float foam = smoothstep(0.45, 0.58, line) * (1.0 - smoothstep(0.62, 0.78, line));
    albedo = mix(albedo, vec3(0.5, 0.46, 0.39), foam * 0.7);
    alpha = mix(alpha, 0.9, foam * 0.7);
    gloss = 0.92;
    specularStrength = 0.9 * (1.0 - foam);
#elif SURFACE == 7
    float fresnel = pow(1.0 - max(dot(normal, view), 0.0), 2.0);
    albedo = mix(albedo * 0.4, uSkyColor, 0.5 + 0.4 * fresnel);
    alpha = max(alpha, 0.35 + 0.5 * fresnel);
    gloss = 0.95;
    specularStrength = 1.0;
#else
    metalOrRubber(albedo, gloss, specularStrength);
#endif

    float diffuse = max(dot(normal, uSunDirection), 0.0);
    float shadow = sunShadow(vShadow - vec3(0.0, 0.0, shadowBias(diffuse)));
    float specular = sunHighlight(normal, view, gloss, specularStrength);
    vec3 light = skyLight(normal.y) + uSunColor * diffuse * shadow;
#if HEADLIGHTS && SURFACE == 3
    // Murky water takes in a lamp's light, and its glint goes away from the eye: lit as its
    // albedo it would show as a pale sheet beside the truck at night.
    light += spotLight(vWorld, normal) * 0.15;
#elif HEADLIGHTS
    light += spotLight(vWorld, normal);
#endif
    vec3 lit = albedo * light + uSunColor * specular * shadow;
    fragColor = vec4(mix(toDisplay(lit), uFogColor, vFog), alpha);
#endif
}
#endif
)";

constexpr char kShadowVertex[] = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

constexpr char kShadowFragment[] = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The view direction through each corner of the sky's screen cells. Points on the far plane are an
// affine function of the screen position, so the direction interpolates exactly and the pixels are
// spared the matrix.
constexpr char kSkyVertex[] = R"(
layout(location = 0) in vec2 aCorner;  // normalised device coordinates
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec2 ndc = aCorner;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Every pixel runs all of this (a software rasteriser takes both sides of a branch), so it keeps
// to one texture lookup and no pow().
constexpr char kSkyFragment[] = R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;
uniform vec3 uSunGlow;       // the sun's colour in the haze around it
uniform vec3 uSunDirection;
uniform float uSunSize;
uniform vec2 uCloudEdges;    // density where clouds begin and where they are solid
uniform vec3 uCloudColor;
uniform float uExposure;
uniform float uTime;
uniform vec3 uFogColor;
uniform float uFogAmount;
uniform sampler2D uClouds;
void main() {
    vec3 direction = normalize(vDirection);
    float up = direction.y;
    float above = max(up, 0.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(above));
    sky = mix(sky, uGround, smoothstep(0.0, -0.08, up));
    float towardSun = max(dot(direction, uSunDirection), 0.0);
    float t2 = towardSun * towardSun;
    float t4 = t2 * t2;
    sky += uSunGlow * (t4 * t4 * t4);
    vec2 uv = direction.xz / (above + 0.12) * 0.35 + vec2(uTime * 0.004, uTime * 0.002);
    float density = texture(uClouds, uv).r;
    float cloud = smoothstep(uCloudEdges.x, uCloudEdges.y, density) * smoothstep(0.0, 0.12, up);
    sky = mix(sky, uCloudColor * (0.75 + 0.35 * towardSun), cloud * 0.9);
    float disc = smoothstep(0.9994 - uSunSize * 0.0008, 0.9998 - uSunSize * 0.0006, towardSun) * (1.0 - cloud);
    sky = mix(sky, uSun * 1.4, disc * step(0.01, uSunSize) * step(0.0, up));
    sky = mix(sky, uFogColor, uFogAmount * (1.0 - smoothstep(0.0, 0.5, up)));
    fragColor = vec4(sky * uExposure, 1.0);
}
)";

// Particles are lit, fogged and faded at their corners, so their pixels only shape and blend:
// spray and rain are drawn big and close, where a software rasteriser pays for every pixel.
// Each particle is four vertices in a row that carry the same values; the index tells the corner.
// The renderer leaves out what this shader would fade to nothing, with the same figures.
constexpr char kParticleVertex[] = MUDHAUL_FOG_GLSL MUDHAUL_SPOT_REACH_GLSL R"(
layout(location = 4) in vec4 aCentreSize;   // world centre, size in metres
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aStreak;       // a streak's length and direction behind the centre, metres
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform float uSpotScatter;  // how much of a headlight's light a particle in its beam sends to the eye
uniform float uShade;        // what the sky's light leaves of the particles' colour: 1 by day
out vec3 vShape;  // the corner, and 1 for a streak
out vec4 vColor;
// About a pixel and a half at 720p, as an angle: a thinner streak would break up into dashes.
const float kThinnestStreak = 0.0024;
const float kNearestStreak = 1.5;  // metres
vec3 headlit(vec3 world) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 2; ++i) {
        vec3 l;
        sum += uSpotColor[i] * spotReach(i, world, l);
    }
    return sum * uSpotScatter;
}
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
    vec3 centre = aCentreSize.xyz;
    float size = aCentreSize.w;
    vec4 color = aColor;
    vec3 world;
    float streak = 0.0;
    if (dot(aStreak.xyz, aStreak.xyz) > 1e-8) {
        vec3 toCamera = uCameraPosition - centre;
        vec3 side = cross(aStreak.xyz, toCamera);
        side = dot(side, side) > 1e-12 ? normalize(side) : uCameraRight;
        // A streak too thin to cover a pixel is drawn a pixel wide and fainter, as it would blur;
        // one passing the lens would be a blur across the screen, so it fades out close by.
        float distance = length(toCamera);
        float width = max(size, distance * kThinnestStreak);
        color.a *= size / width * smoothstep(kNearestStreak, 2.0 * kNearestStreak, distance);
        world = centre + side * (corner.x * width) + aStreak.xyz * (corner.y - 0.5);
        streak = 1.0;
    } else {
        world = centre + (uCameraRight * corner.x + uCameraUp * corner.y) * size;
    }
    color.rgb = min(color.rgb * uShade + headlit(centre), vec3(1.0));
    vShape = vec3(corner, streak);
    vColor = vec4(applyFog(color.rgb, length(uCameraPosition - world)), color.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr char kParticleFragment[] = R"(
in vec3 vShape;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    // A puff is soft and round; a streak soft across and fading towards its tail. No discard:
    // the depth test can then reject hidden pixels before they are shaded.
    vec2 corner = vShape.xy;
    float r = vShape.z > 0.5 ? abs(corner.x) * 2.0 : length(corner) * 2.0;
    float soft = 1.0 - smoothstep(0.6, 1.0, r);
    soft *= mix(1.0, 0.25 + 0.75 * (corner.y + 0.5), vShape.z);
    fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

// A screen rect (uRect: NDC min and max) at the near plane, depth only: the 3D world is not shaded
// under opaque UI.
constexpr char kOccluderVertex[] = R"(
uniform vec4 uRect;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), -1.0, 1.0);
}
)";

constexpr char kOccluderFragment[] = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

#undef MUDHAUL_FOG_GLSL
#undef MUDHAUL_HEIGHT_FOG_GLSL
#undef MUDHAUL_SPOT_GLSL
#undef MUDHAUL_SPOT_REACH_GLSL
#undef MUDHAUL_SURFACE_GLSL
#undef MUDHAUL_DISPLAY_GLSL
#undef MUDHAUL_LIGHT_GLSL

}  // namespace

const ShaderSource kLitShader{"lit", kLitVertex, kLitFragment};
const ShaderSource kShadowShader{"shadow", kShadowVertex, kShadowFragment};
const ShaderSource kSkyShader{"sky", kSkyVertex, kSkyFragment};
const ShaderSource kParticleShader{"particle", kParticleVertex, kParticleFragment};
const ShaderSource kOccluderShader{"occluder", kOccluderVertex, kOccluderFragment};

}  // namespace engine::gl
