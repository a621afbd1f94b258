package kk.jnilauncher;

import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Runs a test's main class inside a class loader of its own, as an Android app's classes are:
 * the system class loader, the only one a thread attached from native code sees, knows none of
 * them. So the library finds the app's classes from such a thread only through the class loader
 * it kept when it was loaded.
 *
 * <p>Arguments: the main class, then its arguments. System property kk.appJars: the jars of the
 * test and its stand-ins, separated by the path separator.
 */
public final class AppLoader {
    private AppLoader() {}

    public static void main(String[] args) throws Throwable {
        String[] jars = System.getProperty("kk.appJars").split(java.io.File.pathSeparator);
        URL[] urls = new URL[jars.length];
        for (int i = 0; i < jars.length; ++i) urls[i] = Path.of(jars[i]).toUri().toURL();
        ClassLoader app = new URLClassLoader("app", urls, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(app);
        Class<?> main = Class.forName(args[0], true, app);
        try {
            main.getMethod("main", String[].class)
                    .invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }
}
