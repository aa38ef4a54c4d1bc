// Liquid drops: one point per particle. Positions arrive in metres (32 pixels per metre).
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;

void main()
{
    gl_Position = u_MVPMatrix * vec4(a_position.xy * 32.0, 0.0, 1.0);
    // particle radius is 0.12 m (about 4 px); a 14 px drop overlaps its neighbours into one body
    gl_PointSize = 14.0;
}
