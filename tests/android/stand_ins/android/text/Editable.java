package android.text;

/** Stand-in of Android's Editable: text that can be changed, read here as a CharSequence. */
public interface Editable extends CharSequence {}
