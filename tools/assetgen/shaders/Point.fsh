// Soft round drops: opaque in the middle, fading at the rim, with a light highlight.
#ifdef GL_ES
precision mediump float;
#endif

void main()
{
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float d = dot(p, p);
    if (d > 1.0) {
        discard;
    }
    float alpha = smoothstep(1.0, 0.35, d) * 0.85;
    vec3 deep = vec3(0.12, 0.55, 0.95);
    vec3 light = vec3(0.62, 0.90, 1.0);
    float shine = smoothstep(0.5, 0.0, length(p - vec2(-0.35, 0.35)));
    gl_FragColor = vec4(mix(deep, light, shine * 0.6), alpha);
}
