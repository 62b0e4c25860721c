package javax.microedition.khronos.opengles;

/** Stand-in of the GL a GLSurfaceView's renderer is given (the game makes its own GL calls). */
public interface GL10 {}
