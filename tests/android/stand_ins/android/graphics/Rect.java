package android.graphics;

/** Stand-in of Android's Rect. */
public final class Rect {
    public Rect() {}
}
