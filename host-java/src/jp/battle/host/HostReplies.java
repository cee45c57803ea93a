package jp.battle.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.PriorityQueue;

/**
 * The host's answers to host commands in a host script, read and made with the
 * same rules and messages as the desktop host.
 *
 * <pre>
 * "replies": [ { "on": "webview_load", "after": 60, "call": ["nativeSetGMemory", 5] },
 *              { "on": "webview_load", "after": 60, "call": ["nativeReturnContinue"] } ]
 * </pre>
 *
 * Every time the module sends the command, each reply to it is made before
 * frame F + after, F being the frame the command is printed with (before the
 * next frame when that one has begun already). Replies due before the same
 * frame are made after that frame's input events, in the order their commands
 * came and then in the script's order.
 */
final class HostReplies {
    /** One reply: the command word it answers, the frames the host takes, the call it answers with. */
    record Reply(String command, int after, NativeCall call) {}

    private static final String REPLY_SHAPE = "a reply {\"on\": COMMAND, \"after\": FRAMES, \"call\": [...]}";
    private static final String ERROR_DIALOG_PREFIX = "エラーコード";
    /** The command words the module sends, besides the numbered error dialogs. */
    private static final List<String> COMMAND_WORDS = List.of("setDispatchFlag", "setResultUrl", "endActivity",
            "battleLogAppend", "LoadingViewEnd", "useGmemory", "webview_load", "Assert error", "エラー203");

    private record Due(int frame, long order, NativeCall call) {}

    private final List<Reply> replies;
    private final PriorityQueue<Due> due = new PriorityQueue<>(
            (a, b) -> a.frame() != b.frame() ? Integer.compare(a.frame(), b.frame()) : Long.compare(a.order(), b.order()));
    private long arrivals;

    HostReplies(List<Reply> replies) {
        this.replies = replies;
    }

    /** The module sent {@code command}, printed with frame {@code frame}. */
    void commandSent(String command, int frame) {
        for (Reply reply : replies) {
            if (!reply.command().equals(command)) continue;
            // A reply too late for any frame is never made.
            if (frame > Integer.MAX_VALUE - reply.after()) continue;
            due.add(new Due(frame + reply.after(), arrivals++, reply.call()));
        }
    }

    /** Takes the call of the next reply due before frame {@code frame}; null when none is due. */
    NativeCall takeDue(int frame) {
        Due next = due.peek();
        if (next == null || next.frame() > frame) return null;
        due.poll();
        return next.call();
    }

    /** Reads the script's "replies" member. */
    static List<Reply> read(Object value) throws ScriptError {
        if (!(value instanceof List<?> items))
            throw new ScriptError("replies: expected an array of replies, got " + JsonValues.describe(value));
        List<Reply> replies = new ArrayList<>();
        for (int i = 0; i < items.size(); ++i) replies.add(readReply(items.get(i), "replies[" + i + "]"));
        return replies;
    }

    private static Reply readReply(Object value, String where) throws ScriptError {
        if (!(value instanceof Map<?, ?> object))
            throw new ScriptError(where + ": expected " + REPLY_SHAPE + ", got " + JsonValues.describe(value));
        for (Object name : object.keySet())
            if (!List.of("on", "after", "call").contains(name))
                throw new ScriptError(where + ": unknown member " + JsonText.quote((String) name)
                        + " (known: on, after, call)");
        String command;
        try {
            command = JsonValues.toText(required(object, where, "on"));
        } catch (JsonValues.Mismatch mismatch) {
            throw new ScriptError(where + ".on: expected a host command, got " + mismatch.got);
        }
        if (!isCommandWord(command))
            throw new ScriptError(where + ".on: unknown host command " + JsonText.quote(command) + " (known: "
                    + knownCommands() + ")");
        int after;
        try {
            after = JsonValues.toInt(required(object, where, "after"));
        } catch (JsonValues.Mismatch mismatch) {
            throw new ScriptError(where + ".after: expected a number of frames, got " + mismatch.got);
        }
        if (after < 0) throw new ScriptError(where + ".after: expected a number of frames, 0 or more, got " + after);
        return new Reply(command, after, NativeCall.read(required(object, where, "call"), where + ".call"));
    }

    private static Object required(Map<?, ?> object, String where, String name) throws ScriptError {
        if (!object.containsKey(name)) throw new ScriptError(where + ": missing " + JsonText.quote(name));
        return object.get(name);
    }

    private static boolean isCommandWord(String word) {
        if (COMMAND_WORDS.contains(word)) return true;
        if (!word.startsWith(ERROR_DIALOG_PREFIX) || word.length() == ERROR_DIALOG_PREFIX.length()) return false;
        return word.substring(ERROR_DIALOG_PREFIX.length()).chars().allMatch(c -> c >= '0' && c <= '9');
    }

    private static String knownCommands() {
        StringBuilder list = new StringBuilder();
        for (String word : COMMAND_WORDS) list.append(word).append(", ");
        return list.append("and the error dialogs ").append(ERROR_DIALOG_PREFIX).append("N").toString();
    }
}
