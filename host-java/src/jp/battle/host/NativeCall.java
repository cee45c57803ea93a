package jp.battle.host;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * One call of a native method of {@link BattleRenderer}, with arguments of the
 * method's own Java types (int, float, String, String[] with nulls), checked
 * when the script is read.
 */
final class NativeCall {
    private static final Map<String, Method> NATIVES = nativesOf(BattleRenderer.class);

    /** Where the call comes from in the script, for messages: "calls[3]", "input[0]". */
    final String where;
    private final Method method;
    private final Object[] arguments;

    private NativeCall(String where, Method method, Object[] arguments) {
        this.where = where;
        this.method = method;
        this.arguments = arguments;
    }

    String name() {
        return method.getName();
    }

    Object argument(int index) {
        return arguments[index];
    }

    /** Reads a call written as a JSON array: the entry point's name, then its arguments. */
    static NativeCall read(Object json, String where) throws ScriptError {
        if (!(json instanceof List<?> items))
            throw new ScriptError(where + ": expected a call [\"entry point\", arguments...], got "
                    + JsonValues.describe(json));
        if (items.isEmpty())
            throw new ScriptError(where + ": expected a call [\"entry point\", arguments...], got an empty array");
        if (!(items.get(0) instanceof String name))
            throw new ScriptError(where + ": expected the entry point's name first, got "
                    + JsonValues.describe(items.get(0)));
        Method method = NATIVES.get(name);
        if (method == null) throw new ScriptError(where + ": unknown entry point " + JsonText.quote(name));
        String expected = BattleRenderer.ARGUMENTS.get(name);
        Class<?>[] types = method.getParameterTypes();
        int given = items.size() - 1;
        if (given != types.length)
            throw new ScriptError(where + " " + name + ": expected " + expected + ", got " + argumentCount(given));
        Object[] arguments = new Object[types.length];
        for (int i = 0; i < types.length; ++i) {
            try {
                arguments[i] = convert(items.get(i + 1), types[i]);
            } catch (JsonValues.Mismatch mismatch) {
                String position = types.length > 1 ? " as argument " + (i + 1) : "";
                throw new ScriptError(
                        where + " " + name + ": expected " + expected + ", got " + mismatch.got + position);
            }
        }
        return new NativeCall(where, method, arguments);
    }

    /** A call of the named native method with arguments already of its types. */
    static NativeCall of(String where, String name, Object... arguments) {
        Method method = NATIVES.get(name);
        if (method == null) throw new IllegalStateException("BattleRenderer has no native method " + name);
        return new NativeCall(where, method, arguments);
    }

    void invoke() throws InvocationTargetException {
        try {
            method.invoke(null, arguments);
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        }
    }

    private static Object convert(Object value, Class<?> type) throws JsonValues.Mismatch {
        if (type == int.class) return JsonValues.toInt(value);
        if (type == float.class) return JsonValues.toFloat(value);
        if (type == String.class) return JsonValues.toText(value);
        if (type == String[].class) return JsonValues.toTexts(value);
        throw new IllegalStateException("no JSON form for native argument type " + type);
    }

    private static String argumentCount(int count) {
        if (count == 0) return "no arguments";
        return count + (count == 1 ? " argument" : " arguments");
    }

    private static Map<String, Method> nativesOf(Class<?> type) {
        Map<String, Method> natives = new HashMap<>();
        for (Method method : type.getDeclaredMethods())
            if (Modifier.isNative(method.getModifiers())) natives.put(method.getName(), method);
        return natives;
    }
}
