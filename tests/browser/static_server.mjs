// A small web server on this machine's loopback, for the browser tests: the
// page's folder as any static host serves it, plus pages a test makes up (a
// portal's page holding the game in a frame, the game's page with a script of
// the test's in front).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import { extname, join, normalize } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// The precompressed copies the build writes beside the page's files, in the
// order they are preferred when the browser takes both.
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// The encoding and file to send for file: its precompressed copy where there
// is one the browser accepts (as nginx's gzip_static and brotli_static do).
function encodedCopy(file, acceptEncoding) {
  const accepted = new Set(
    (acceptEncoding || "")
      .split(",")
      .map((e) => e.trim().split(";"))
      .filter(([, q]) => !q || !/^q=0(\.0*)?$/.test(q.trim()))
      .map(([e]) => e.trim().toLowerCase()),
  );
  for (const [encoding, suffix] of ENCODINGS) {
    if (accepted.has(encoding) && existsSync(file + suffix)) return { encoding, file: file + suffix };
  }
  return { encoding: null, file };
}

// Serves folder on host (127.0.0.1 unless told) at a free port. pages maps a
// path ("/portal.html") to its HTML, or to a function of the served file's
// text for a file of the folder ("/index.html": (html) => html changed).
// cors: false leaves out the header that lets other origins fetch the files.
// Resolves to { url, close() }; url ends with "/".
export function serve(folder, { host = "127.0.0.1", pages = {}, cors = true } = {}) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const name = path.endsWith("/") ? path + "index.html" : path;
    const made = pages[name];
    try {
      let body;
      let encoding = null;
      if (typeof made === "string") {
        body = made;
      } else {
        const file = normalize(join(folder, name));
        if (!file.startsWith(normalize(folder))) throw new Error("outside the folder");
        if (typeof made === "function") {
          body = made((await readFile(file)).toString("utf8"));
        } else {
          const sent = encodedCopy(file, request.headers["accept-encoding"]);
          body = await readFile(sent.file);
          encoding = sent.encoding;
        }
      }
      // As static hosts for games send it (GitHub Pages among them): a page in
      // a sandboxed frame has an origin of its own and fetches its wasm
      // across origins.
      response.writeHead(200, {
        "Content-Type": TYPES[extname(name)] || "application/octet-stream",
        ...(encoding ? { "Content-Encoding": encoding } : {}),
        // Caches keep the copy of each encoding apart.
        Vary: "Accept-Encoding",
        ...(cors ? { "Access-Control-Allow-Origin": "*" } : {}),
      });
      response.end(body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, host, () => {
      resolve({
        url: `http://${host}:${server.address().port}/`,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections(); // browsers keep theirs open
          }),
      });
    });
  });
}
