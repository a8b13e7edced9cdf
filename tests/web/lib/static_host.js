// Serves a folder with tools/web/serve.py, the server `tools/web.sh serve`
// runs: the precompressed files with their Content-Encoding, the types and
// cache rules a static host should send. Its log of answers (method, path,
// status, encoding, body bytes) is what went over the wire.
'use strict';
const { spawn } = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');

const kServer = path.resolve(__dirname, '../../../tools/web/serve.py');

async function Host(folder) {
  const server = spawn('python3', [kServer, folder, '--log'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const sent = [];  // {method, path, status, encoding, bytes}
  const lines = readline.createInterface({ input: server.stdout });
  const url = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`serve.py ended with ${code}`)));
    lines.once('line', (line) => resolve(/(http:\S+)/.exec(line)[1]));
  });
  lines.on('line', (line) => {
    const [method, address, status, encoding, bytes] = line.split(' ');
    sent.push({ method, path: address, status: Number(status), encoding, bytes: Number(bytes) });
  });
  return {
    url,
    sent,
    close: () => new Promise((resolve) => {
      if (server.exitCode !== null || server.signalCode !== null) return resolve();
      server.once('exit', resolve);
      server.kill();
    }),
  };
}

module.exports = { Host };
