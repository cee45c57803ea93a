package jp.battle.host;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;

/**
 * A host script: JSON that replays what a host does, in the entry points' own
 * names, read with the same rules and messages as the desktop host.
 *
 * <pre>
 * { "settings": { "seed": 7, "frame_step": 0.0166667, "image_server": "http://...",
 *                 "resource_root": "assets", "writable_path": "cache" },
 *   "calls": [ ["setNull"], ["nativeSetTurnTime", 10.0], ["nativeInit", 640, 960] ],
 *   "input": [ { "frame": 240, "touch": "began", "id": 0, "x": 320, "y": 500 },
 *              { "frame": 900, "call": ["nativeReturnContinue"] } ],
 *   "replies": [ { "on": "webview_load", "after": 60, "call": ["nativeReturnContinue"] } ] }
 * </pre>
 *
 * Every member is optional, but the calls must reach nativeInit. Relative
 * resource and writable paths are taken from the script's directory. Input
 * events happen before the numbered frame; frames count from 0 after nativeInit.
 * A nativeEnd among the calls closes the battle before it; the calls after it
 * start the next one, and an event belongs to the first battle unless it says
 * {@code "battle": K} (battles count from 1).
 */
final class HostScript {
    /** The platform settings; null where the script gives none. */
    record Settings(Integer seed, Float frameStep, String imageServer, String resourceRoot, String writablePath) {}

    /** A touch or a call made before one frame. */
    record InputEvent(int frame, NativeCall call, int battle) {}

    Settings settings = new Settings(null, null, null, null, null);
    final List<NativeCall> calls = new ArrayList<>();
    /** In battle and frame order; events of the same frame keep the script's order. */
    final List<InputEvent> input = new ArrayList<>();
    /** The host's answers to the module's commands (HostReplies). */
    List<HostReplies.Reply> replies = List.of();

    private HostScript() {}

    /** Reads a script file; the message of a ScriptError starts with the file's name. */
    static HostScript read(Path path) throws ScriptError {
        String text;
        try {
            byte[] bytes = Files.readAllBytes(path);
            text = StandardCharsets.UTF_8.newDecoder().decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            throw new ScriptError("cannot read " + path + ": it is not UTF-8 text");
        } catch (IOException e) {
            throw new ScriptError("cannot read " + path + ": " + e.getMessage());
        }
        Path directory = path.toAbsolutePath().getParent();
        try {
            HostScript script = parse(text, directory);
            script.checkSurface();
            return script;
        } catch (ScriptError e) {
            throw new ScriptError(path + ": " + e.getMessage());
        }
    }

    static HostScript parse(String text, Path directory) throws ScriptError {
        Map<String, Object> top = object(JsonReader.parse(text), "script", "an object");
        checkMembers(top, "script", "settings", "calls", "input", "replies");
        HostScript script = new HostScript();
        if (top.containsKey("settings")) script.settings = readSettings(top.get("settings"), directory);
        if (top.containsKey("calls")) {
            List<?> items = array(top.get("calls"), "calls", "an array of calls");
            for (int i = 0; i < items.size(); ++i) script.calls.add(NativeCall.read(items.get(i), "calls[" + i + "]"));
        }
        if (top.containsKey("input")) {
            List<?> items = array(top.get("input"), "input", "an array of events");
            for (int i = 0; i < items.size(); ++i) script.input.add(readEvent(items.get(i), "input[" + i + "]"));
            script.input.sort(Comparator.comparingInt(InputEvent::battle).thenComparingInt(InputEvent::frame));
        }
        if (top.containsKey("replies")) script.replies = HostReplies.read(top.get("replies"));
        return script;
    }

    private static Settings readSettings(Object value, Path directory) throws ScriptError {
        Map<String, Object> object = object(value, "settings", "an object");
        checkMembers(object, "settings", "seed", "frame_step", "image_server", "resource_root", "writable_path");
        return new Settings(
                object.containsKey("seed") ? toInt(object.get("seed"), "settings.seed", "an integer") : null,
                object.containsKey("frame_step") ? frameStep(object.get("frame_step")) : null,
                object.containsKey("image_server") ? toText(object.get("image_server"), "settings.image_server") : null,
                path(object, "resource_root", directory),
                path(object, "writable_path", directory));
    }

    private static float frameStep(Object json) throws ScriptError {
        float seconds = toFloat(json, "settings.frame_step");
        if (seconds < 0)
            throw new ScriptError("settings.frame_step: expected seconds per frame, 0 or more, got "
                    + ((JsonNumber) json).text());
        return seconds;
    }

    private static String path(Map<String, Object> settings, String name, Path directory) throws ScriptError {
        if (!settings.containsKey(name)) return null;
        String text = toText(settings.get(name), "settings." + name);
        Path path;
        try {
            path = Path.of(text);
        } catch (InvalidPathException e) {
            throw new ScriptError("settings." + name + ": expected a path, got " + JsonText.quote(text));
        }
        return path.isAbsolute() || directory == null ? text : directory.resolve(path).toString();
    }

    /** The calls must boot the module with a surface to draw on. */
    private void checkSurface() throws ScriptError {
        for (int i = 0; i < calls.size(); ++i) {
            NativeCall call = calls.get(i);
            if (!call.name().equals("nativeInit")) continue;
            int width = (Integer) call.argument(0);
            int height = (Integer) call.argument(1);
            if (width <= 0 || height <= 0)
                throw new ScriptError("calls[" + i + "] nativeInit: expected a surface size above 0, got "
                        + width + "x" + height);
            return;
        }
        throw new ScriptError("the calls never reach nativeInit, so there is no battle to run");
    }

    private static InputEvent readEvent(Object value, String where) throws ScriptError {
        Map<String, Object> object = object(value, where,
                "an event {\"frame\": N, \"touch\": ...} or {\"frame\": N, \"call\": [...]}");
        int frame = toInt(required(object, where, "frame"), where + ".frame", "a frame number");
        if (frame < 0)
            throw new ScriptError(where + ".frame: expected a frame number, 0 or more, got " + frame);
        int battle = 0;
        if (object.containsKey("battle")) {
            int number = toInt(object.get("battle"), where + ".battle", "a battle number");
            if (number < 1)
                throw new ScriptError(where + ".battle: expected a battle number, 1 or more, got " + number);
            battle = number - 1;
        }
        boolean isTouch = object.containsKey("touch");
        boolean isCall = object.containsKey("call");
        if (isTouch == isCall) throw new ScriptError(where + ": expected either \"touch\" or \"call\"");
        if (isCall) {
            checkMembers(object, where, "frame", "battle", "call");
            return new InputEvent(frame, NativeCall.read(object.get("call"), where + ".call"), battle);
        }
        checkMembers(object, where, "frame", "battle", "touch", "id", "x", "y");
        String phase = toText(required(object, where, "touch"), where + ".touch");
        String entryPoint = switch (phase) {
            case "began" -> "nativeTouchesBegin";
            case "moved" -> "nativeTouchesMove";
            case "ended" -> "nativeTouchesEnd";
            case "cancelled" -> "nativeTouchesCancel";
            default -> throw new ScriptError(where
                    + ".touch: expected \"began\", \"moved\", \"ended\" or \"cancelled\", got " + JsonText.quote(phase));
        };
        int id = toInt(required(object, where, "id"), where + ".id", "an integer");
        float x = toFloat(required(object, where, "x"), where + ".x");
        float y = toFloat(required(object, where, "y"), where + ".y");
        return new InputEvent(frame, NativeCall.of(where, entryPoint, id, x, y), battle);
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> object(Object value, String where, String what) throws ScriptError {
        if (!(value instanceof Map))
            throw new ScriptError(where + ": expected " + what + ", got " + JsonValues.describe(value));
        return (Map<String, Object>) value;
    }

    private static List<?> array(Object value, String where, String what) throws ScriptError {
        if (!(value instanceof List<?> items))
            throw new ScriptError(where + ": expected " + what + ", got " + JsonValues.describe(value));
        return items;
    }

    private static void checkMembers(Map<String, Object> object, String where, String... known) throws ScriptError {
        for (String name : object.keySet()) {
            if (List.of(known).contains(name)) continue;
            throw new ScriptError(where + ": unknown member " + JsonText.quote(name) + " (known: "
                    + String.join(", ", known) + ")");
        }
    }

    private static Object required(Map<String, Object> object, String where, String name) throws ScriptError {
        if (!object.containsKey(name)) throw new ScriptError(where + ": missing " + JsonText.quote(name));
        return object.get(name);
    }

    private static int toInt(Object json, String where, String expected) throws ScriptError {
        try {
            return JsonValues.toInt(json);
        } catch (JsonValues.Mismatch mismatch) {
            throw new ScriptError(where + ": expected " + expected + ", got " + mismatch.got);
        }
    }

    private static float toFloat(Object json, String where) throws ScriptError {
        try {
            return JsonValues.toFloat(json);
        } catch (JsonValues.Mismatch mismatch) {
            throw new ScriptError(where + ": expected a number, got " + mismatch.got);
        }
    }

    private static String toText(Object json, String where) throws ScriptError {
        try {
            return JsonValues.toText(json);
        } catch (JsonValues.Mismatch mismatch) {
            throw new ScriptError(where + ": expected a string, got " + mismatch.got);
        }
    }
}
