package android.opengl;

import android.content.Context;
import android.view.View;
import standin.StandIns;

/**
 * Stand-in of Android's GLSurfaceView: once given its renderer, a GL thread of its own makes a
 * GL context (through the test's StandIns.setSurface), tells the renderer of the surface and
 * draws a frame every 16 milliseconds, as a 60 Hz display paces it. onPause() returns once the
 * GL thread has stopped drawing, and no frame is drawn until onResume(). The calls of the app's
 * are recorded.
 */
public class GLSurfaceView extends View {
    private final Object lock = new Object();
    private Renderer renderer;
    private Thread glThread;
    private boolean paused;
    private boolean idle;
    private boolean detached;

    public interface Renderer {
        void onSurfaceCreated(javax.microedition.khronos.opengles.GL10 gl,
                javax.microedition.khronos.egl.EGLConfig config);

        void onSurfaceChanged(javax.microedition.khronos.opengles.GL10 gl, int width, int height);

        void onDrawFrame(javax.microedition.khronos.opengles.GL10 gl);
    }

    public GLSurfaceView(Context context) {
        super(context);
        StandIns.record("new GLSurfaceView");
    }

    public void setEGLContextClientVersion(int version) {
        StandIns.record("GLSurfaceView.setEGLContextClientVersion(" + version + ")");
    }

    public void setEGLConfigChooser(int redSize, int greenSize, int blueSize, int alphaSize,
            int depthSize, int stencilSize) {
        StandIns.record("GLSurfaceView.setEGLConfigChooser(" + redSize + ", " + greenSize + ", "
                + blueSize + ", " + alphaSize + ", " + depthSize + ", " + stencilSize + ")");
    }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) {
        StandIns.record("GLSurfaceView.setPreserveEGLContextOnPause(" + preserveOnPause + ")");
    }

    public void setRenderer(Renderer renderer) {
        StandIns.record("GLSurfaceView.setRenderer()");
        this.renderer = renderer;
        glThread = new Thread(this::drawUntilDetached, "GLThread");
        StandIns.viewAttached(this::detach);
        glThread.start();
    }

    public void onPause() {
        StandIns.record("GLSurfaceView.onPause()");
        synchronized (lock) {
            paused = true;
            lock.notifyAll();
            while (!idle && !detached) waitOn();
        }
    }

    public void onResume() {
        StandIns.record("GLSurfaceView.onResume()");
        synchronized (lock) {
            paused = false;
            lock.notifyAll();
        }
    }

    private void waitOn() {
        try {
            lock.wait();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void drawUntilDetached() {
        StandIns.Surface surface = StandIns.surface();
        surface.make();
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, surface.width(), surface.height());
        while (true) {
            synchronized (lock) {
                while (paused && !detached) {
                    idle = true;
                    lock.notifyAll();
                    waitOn();
                }
                idle = false;
                if (detached) break;
            }
            renderer.onDrawFrame(null);
            StandIns.frameDrawn();
            try {
                Thread.sleep(16);
            } catch (InterruptedException e) {
                break;
            }
        }
        surface.lose();
    }

    /** The test's own: the view leaves its window (its activity is gone). */
    public void standInDetach() {
        detach();
    }

    /** The view leaves its window: the GL thread ends, and its context with it. */
    private void detach() {
        synchronized (lock) {
            if (detached) return;
            detached = true;
            lock.notifyAll();
        }
        try {
            glThread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
