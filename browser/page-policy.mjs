// The page's own security policy, in a meta element before its first script
// and style: its scripts and styles are its own (the files it names, and the
// inline ones by the hash of their text as it stands in the finished page),
// nothing comes from another origin, nothing is compiled from a string but
// the program's WebAssembly, and there are no plugins, no base and no forms.
// The server sends the same policy as a header (serve-static.mjs reads it
// from the page), with what only a header can say.
import { createHash } from "node:crypto";

const INLINE = /<(script|style)(\s[^>]*)?>([\s\S]*?)<\/\1\s*>/gi;
const ATTRIBUTE = (name) => new RegExp(`\\s${name}(?:\\s*=\\s*(?:"([^"]*)"|'([^']*)'|([^\\s>]+)))?`, "i");
// A script of another type (the program's data block) is data, never run.
const SCRIPT_TYPES = new Set(["", "text/javascript", "application/javascript", "module"]);
export const POLICY_META = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/;

function attribute(attributes, name) {
  const found = ATTRIBUTE(name).exec(attributes || "");
  return found && (found[1] ?? found[2] ?? found[3] ?? "");
}

const hashSource = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;

// The policy for `html`, from its inline scripts and styles.
export function policyFor(html) {
  const scripts = [];
  const styles = [];
  for (const [, tag, attributes, text] of html.matchAll(INLINE)) {
    if (tag.toLowerCase() === "style") {
      styles.push(hashSource(text));
    } else if (
      attribute(attributes, "src") === null &&
      SCRIPT_TYPES.has((attribute(attributes, "type") ?? "").trim().toLowerCase())
    ) {
      scripts.push(hashSource(text));
    }
  }
  const unique = (sources) => [...new Set(sources)].join(" ");
  return [
    "default-src 'none'",
    `script-src 'self' 'wasm-unsafe-eval' ${unique(scripts)}`.trim(),
    `style-src ${unique(styles) || "'none'"}`,
    "img-src 'self' data:",
    "connect-src 'self'",
    "manifest-src 'self'",
    "worker-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join("; ");
}

// `html` with its policy, right after its character set (which must come
// first), before any script or style.
export function withPolicy(html) {
  if (POLICY_META.test(html)) throw new Error("the page has a policy already");
  const meta = `<meta http-equiv="Content-Security-Policy" content="${policyFor(html)}">\n`;
  const charset = /<meta charset="[^"]*">\n?/i.exec(html);
  if (!charset) throw new Error("the page names no character set");
  const at = charset.index + charset[0].length;
  const placed = html.slice(0, at) + meta + html.slice(at);
  const first = placed.search(/<(script|style)[\s>]/i);
  if (first !== -1 && first < at) throw new Error("a script or style comes before the page's policy");
  return placed;
}
