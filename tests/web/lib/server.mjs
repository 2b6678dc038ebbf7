// A local web server for a site folder, on a free port of 127.0.0.1: the project's own static
// server (tools/web_server.mjs), which answers as a common static host does, as the README's
// serve command does. options: pacing (rtt, kbit) and the rest of startServer's.
import { startServer } from '../../../tools/web_server.mjs';

export async function serve(dir, options = {}) {
  return startServer({ ...options, root: dir, host: '127.0.0.1', port: 0 });
}
