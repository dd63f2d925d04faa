/*
 * Holds the GLSL sources as string constants that Device passes to Program::build, which puts the
 * version line, the defines and, for meshes, the common part in front. Attribute locations are
 * fixed in the text and must match the vertex layouts set up in Device and the order of the
 * streamed floats. Within a program the outputs of the vertex stage must match the inputs of the
 * fragment stage, including the #if conditions around them.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl::shaders {

// Mesh programs are built with LIGHTING 0 (unlit), 1 (standard) or 2 (toon), and optionally MAIN_TEX,
// BLEND_TEX, SNOW (flakes: each flake is four vertices at one point, spread here along the camera's
// right and the material's _CamDirUp, and falling with time) and VERTEX_LIT (lighting per vertex, for
// objects drawn small: on a software rasteriser every value passed to the fragments costs).
// The lighting is shared by both stages.
const char* const meshCommon = R"(
#if defined(MAIN_TEX) || defined(BLEND_TEX) || defined(SNOW)
#define HAS_UV
#endif
#if LIGHTING != 0 && !defined(VERTEX_LIT)
#define PIXEL_LIT
#endif
uniform vec3 uCamPos;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec3 uFog;         // start, end, on
uniform float uGloss;

vec3 shade(vec3 albedo, vec3 N, vec3 worldPos) {
  vec3 col;
#if LIGHTING == 0
  col = albedo;
#else
  vec3 V = normalize(uCamPos - worldPos);
  vec3 H = normalize(uLightDir + V);
  float ndl = dot(N, uLightDir);
  float ndh = max(dot(N, H), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, N.y * 0.5 + 0.5);
#if LIGHTING == 1
  // Wrapped light: the terminator is soft and the shadow side is never flat.
  float w = clamp((ndl + 0.4) * (1.0 / 1.4), 0.0, 1.0);
  float diff = w * w * (3.0 - 2.0 * w);
  float s2 = ndh * ndh, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  float spec = s16 * s16 * uGloss;
#else
  // Toon: a lit band and a shade band with a narrow soft edge, plus a faint inner step.
  float diff = smoothstep(-0.02, 0.12, ndl) * 0.82 + smoothstep(0.55, 0.68, ndl) * 0.18;
  float spec = smoothstep(0.955, 0.975, ndh) * uGloss;
#endif
  float f = 1.0 - clamp(dot(N, V), 0.0, 1.0);
  float rim = f * f * f * 0.28;
  col = albedo * (ambient + uLightColor * diff * 0.78) + uLightColor * spec * 0.6 +
        rim * mix(uAmbientSky, vec3(1.0), 0.35);
  // Bright colours roll off towards white instead of clipping, so lit snow keeps its shading.
  vec3 y = max(col - 0.8, 0.0) * 5.0;
  col = min(col, 0.8) + 0.2 - 0.2 / (1.0 + y + 0.5 * y * y);
#endif
  if (uFog.z > 0.5) {
    float d = length(uCamPos - worldPos);
    col = mix(col, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
  }
  return col;
}
)";

// The normal matrix comes per instance beside the model matrix, and iParams.x scales only the
// alpha. For snow, the phase is hashed from the shared point of a flake, so its four corners move
// as one. The fall wraps within the height: at height 10, speed 2 and phase 0.5, after 3 seconds
// the offset is 6 + 5 = 11, which wraps to 1 below the start. The small constants keep mod from
// dividing by zero and normalize from getting a zero vector.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iParams;

uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform float uTime;
uniform vec4 uCamDirUp;
uniform vec3 uSnow;  // size, fall speed, fall height

#ifdef PIXEL_LIT
out vec3 vNormal;
#endif
#if defined(PIXEL_LIT) || LIGHTING == 0
out vec3 vWorldPos;
#endif
#ifdef HAS_UV
out vec2 vUV;
#endif
out vec4 vColor;

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 wp = model * vec4(aPos, 1.0);
#ifdef SNOW
  float phase = fract(sin(dot(aPos.xz, vec2(12.9898, 78.233))) * 43758.5453);
  float h = max(uSnow.z, 0.001);
  wp.y -= mod(uTime * uSnow.y + phase * h, h);
  wp.x += sin(uTime * 0.8 + phase * 6.2832) * 0.5;
  wp.z += cos(uTime * 0.6 + phase * 9.4248) * 0.4;
  vec3 up = normalize(uCamDirUp.xyz + vec3(0.0, 1e-5, 0.0));
  vec2 o = (aUV - 0.5) * uSnow.x * (0.6 + 0.8 * phase);
  wp.xyz += uCamRight * o.x + up * o.y;
#endif
  vec4 color = aColor * iColor * vec4(1.0, 1.0, 1.0, iParams.x);
#ifdef PIXEL_LIT
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#endif
#if defined(PIXEL_LIT) || LIGHTING == 0
  vWorldPos = wp.xyz;
#endif
#ifdef VERTEX_LIT
  color.rgb = shade(color.rgb, normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal), wp.xyz);
#endif
#ifdef HAS_UV
  vUV = aUV;
#endif
  vColor = color;
  gl_Position = uViewProj * wp;
}
)";

// The blend texture tints by its own alpha: a value of 0.5 at alpha 0.5 multiplies the colour by
// 0.75, and at alpha 0 changes nothing. SNOW is tested first, so flakes get a round fading edge
// and no lighting or fog in this stage. Interpolation shortens normals, hence the normalize before
// shade. In the unlit case shade ignores its normal and adds only fog, so a fixed one is passed.
// In the lit cases shade compresses values above 0.8: an input of 1.0 comes out as 0.92.
const char* const meshFragment = R"(
#ifdef PIXEL_LIT
in vec3 vNormal;
#endif
#if defined(PIXEL_LIT) || LIGHTING == 0
in vec3 vWorldPos;
#endif
#ifdef HAS_UV
in vec2 vUV;
#endif
in vec4 vColor;

uniform sampler2D uMainTex;
uniform sampler2D uBlendTex;

out vec4 fragColor;

void main() {
  vec4 albedo = vColor;
#ifdef MAIN_TEX
  albedo *= texture(uMainTex, vUV);
#endif
#ifdef BLEND_TEX
  vec4 b = texture(uBlendTex, vUV);
  albedo.rgb *= mix(vec3(1.0), b.rgb, b.a);
#endif
#ifdef SNOW
  float r = length(vUV - 0.5) * 2.0;
  albedo.a *= 1.0 - smoothstep(0.35, 1.0, r);
  if (albedo.a < 0.01) discard;
  fragColor = albedo;
#elif defined(PIXEL_LIT)
  fragColor = vec4(shade(albedo.rgb, normalize(vNormal), vWorldPos), albedo.a);
#elif LIGHTING == 0
  fragColor = vec4(shade(albedo.rgb, vec3(0.0, 1.0, 0.0), vWorldPos), albedo.a);
#else
  fragColor = albedo;  // lit per vertex; with a texture, the lit colour is tinted by it
#endif
}
)";

// A full-screen triangle on the far plane (depth 1), so that it only covers what nothing else has.
const char* const skyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Mode 0 takes the pixel back to a world direction through the far plane, so the gradient stays
// fixed to the horizon as the camera tilts; any other mode follows the screen. With horizon 0 and
// spread 0.5, a direction with y = 0.25 gives t = 0.5, halfway between the colours. The spread is
// a divisor and must not be zero.
const char* const skyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform int uMode;      // 0 by elevation, 1 up the screen
uniform vec2 uBlend;    // horizon, spread
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  float t;
  if (uMode == 0) {
    vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - uCamPos);
    t = clamp((dir.y - uBlend.x) / uBlend.y, 0.0, 1.0);
  } else {
    t = clamp(vNdc.y * 0.5 + 0.5, 0.0, 1.0);
  }
  t = t * t * (3.0 - 2.0 * t);
  vec3 c = mix(uBottom, uTop, t);
  // A little dither hides the bands of an 8-bit gradient.
  c += (hash(gl_FragCoord.xy) - 0.5) / 255.0;
  fragColor = vec4(c, 1.0);
}
)";

// Both axes have no height, so the quad lies level at the centre's y whatever the camera does. The
// axes carry size and rotation together: (2, 0) and (0, 1) make an ellipse 2 wide in x and 1 in z,
// with corner (1, 1) at centre + (2, 0, 1).
const char* const shadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;  // xyz, opacity
layout(location = 2) in vec4 iAxes;    // radius axes on the ground: (x, z) of the first, (x, z) of the second
uniform mat4 uViewProj;
out vec2 vUV;
out float vAlpha;
void main() {
  vec3 p = iCentre.xyz + vec3(iAxes.x, 0.0, iAxes.y) * aCorner.x + vec3(iAxes.z, 0.0, iAxes.w) * aCorner.y;
  vUV = aCorner;
  vAlpha = iCentre.w;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The distance is measured in the corner square, so the blob becomes an ellipse with the axes. Its
// corners lie beyond r = 1, where the alpha is zero and the pixel is dropped. Squaring softens the
// rim: at r = 0.575 the smoothstep leaves 0.5, squared 0.25, and an opacity of 0.6 makes 0.15.
const char* const shadowFragment = R"(
in vec2 vUV;
in float vAlpha;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
  float r = length(vUV);
  float a = 1.0 - smoothstep(0.15, 1.0, r);
  a = vAlpha * a * a;
  if (a < 0.002) discard;
  fragColor = vec4(uShadowColor, a);
}
)";

// Impostors: a quad facing the camera from the figure's centre, cut from the atlas. The centre comes
// already moved towards the camera (by most of the figure's radius) so that the flat picture does not
// sink into the ground it stands on.
const char* const impostorVertex = R"(
layout(location = 0) in vec2 aCorner;  // -1..1
layout(location = 1) in vec4 iCentre;  // xyz, half size of the whole picture
layout(location = 2) in vec4 iUV;      // u0, v0, width, height of the picture in the atlas
layout(location = 3) in vec4 iRect;    // the part the figure covers, in the picture's -1..1 square
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform float uPixelScale;  // pixels per world unit at distance 1
uniform float uCellPixels;
out vec2 vUV;
out float vFog;
flat out float vMinified;
void main() {
  vec3 d = normalize(iCentre.xyz - uCamPos);
  vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), d));
  vec3 up = cross(d, right);
  vec2 local = mix(iRect.xy, iRect.zw, aCorner * 0.5 + 0.5);
  vec3 p = iCentre.xyz + (right * local.x + up * local.y) * iCentre.w;
  vUV = iUV.xy + (local * 0.5 + 0.5) * iUV.zw;
  float dist = length(iCentre.xyz - uCamPos);
  vMinified = 2.0 * iCentre.w * uPixelScale / dist < uCellPixels * 0.7 ? 1.0 : 0.0;
  vFog = uFog.z > 0.5 ? clamp((length(p - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) : 0.0;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The vertex stage sets vMinified when the picture on screen is smaller than 0.7 of its cell: half
// size 1, pixel scale 1000 and distance 20 cover 100 pixels, under the limit of 112 for a
// 160-pixel cell. The discard keeps the later division by c.a at 0.5 or more. An edge pixel half
// covered by a colour of 0.8 is stored as 0.4, and 0.4 / 0.5 restores it. The output is opaque, so
// impostors need no sorting for blending.
const char* const impostorFragment = R"(
in vec2 vUV;
in float vFog;
flat in float vMinified;
uniform sampler2D uAtlas;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c;
  if (vMinified > 0.5) {
    // Four samples across the pixel's footprint: small figures stay smooth without mipmaps.
    vec2 o = fwidth(vUV) * 0.25;
    c = (texture(uAtlas, vUV + vec2(-o.x, -o.y)) + texture(uAtlas, vUV + vec2(o.x, -o.y)) +
         texture(uAtlas, vUV + vec2(-o.x, o.y)) + texture(uAtlas, vUV + vec2(o.x, o.y))) * 0.25;
  } else {
    c = texture(uAtlas, vUV);
  }
  if (c.a < 0.5) discard;
  // The cells are drawn over transparent black: undo that at the picture's edge.
  fragColor = vec4(mix(c.rgb / c.a, uFogColor, vFog), 1.0);
}
)";

// Positions arrive already in world space, so there is no model matrix and quads of different
// objects can share one draw.
const char* const quadVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The threshold lies just above 1/255, about 0.0039, so pixels too faint to show in an 8-bit
// target are dropped before blending.
const char* const quadFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
  vec4 c = texture(uMainTex, vUV) * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// Runs behind skyVertex, which supplies vNdc. Four diagonal samples 2.5 texels away make a cheap
// blur, used both to soften the picture and for the glow: only the part above 0.55 glows, so a
// blurred 0.75 adds 0.11 before tinting. The colour then keeps 62% of its saturation and shifts to
// blue. In a corner dot(d, d) is 0.5, which makes the vignette 0.25 and the brightness factor
// 0.715. A strength of 0 returns the scene colour unchanged.
const char* const postFragment = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform float uStrength;
out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 c = texture(uScene, uv).rgb;
  vec2 o = uTexel * 2.5;
  vec3 blur = (texture(uScene, uv + vec2(o.x, o.y)).rgb + texture(uScene, uv + vec2(-o.x, o.y)).rgb +
               texture(uScene, uv + vec2(o.x, -o.y)).rgb + texture(uScene, uv + vec2(-o.x, -o.y)).rgb) * 0.25;
  vec3 soft = mix(c, blur, 0.45);
  vec3 glow = max(blur - 0.55, 0.0) * 0.55;
  float l = dot(soft, vec3(0.299, 0.587, 0.114));
  vec3 night = mix(vec3(l), soft, 0.62) * vec3(0.70, 0.80, 1.06) + vec3(0.012, 0.018, 0.05);
  night += glow * vec3(1.0, 0.93, 0.78);
  vec2 d = uv - 0.5;
  float vignette = clamp(1.0 - dot(d, d) * 1.5, 0.0, 1.0);
  night *= mix(0.62, 1.0, vignette);
  fragColor = vec4(mix(c, night, uStrength), 1.0);
}
)";

}  // namespace engine::gl::shaders
