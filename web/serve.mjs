// Serves the browser build's folder on 127.0.0.1 only, for playing and testing on this machine.
// Usage: node web/serve.mjs FOLDER [PORT]   (port 0 or none: any free port; the address is printed)
// Imported by the browser tests as startServer(folder, port).
import {createReadStream, promises as fs} from "node:fs";
import http from "node:http";
import path from "node:path";
import {fileURLToPath} from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

// Answers GET and HEAD for files inside `root`; anything outside it, or not a file, is a 404.
function handler(root) {
  return async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, {Allow: "GET, HEAD"}).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(root, "." + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    let stat;
    try {
      stat = await fs.stat(file);
    } catch (e) {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    response.writeHead(200, {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
    });
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  };
}

// Starts serving `folder` on 127.0.0.1; resolves to the server once it listens.
export function startServer(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer(handler(root));
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

// The address a started server answers on.
export function serverAddress(server) {
  return "http://127.0.0.1:" + server.address().port + "/";
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node web/serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await startServer(folder, port).catch((error) => {
    console.error("serve: cannot listen on 127.0.0.1:" + port + ": " + error.message);
    process.exit(1);
  });
  console.log("Glint Cascade is served at " + serverAddress(server) + " (Ctrl-C stops it)");
}
