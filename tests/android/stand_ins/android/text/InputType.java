package android.text;

/** Stand-in of Android's InputType. */
public interface InputType {
    int TYPE_CLASS_NUMBER = 2;
}
