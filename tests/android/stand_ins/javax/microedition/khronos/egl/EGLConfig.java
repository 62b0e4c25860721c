package javax.microedition.khronos.egl;

/** Stand-in of the EGL config a GLSurfaceView's renderer is given. */
public interface EGLConfig {}
