// The page's test harness: the site served on 127.0.0.1, Debian's chromium driven headless, a
// WebSocket relay from a stand-in for the browser's serial API to r526-sim's pseudo-terminal, and
// the command-line tool for the desktop's view of a data file.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, openSync, closeSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import tty from 'node:tty';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { WebSocketServer } from 'ws';
import { startServer } from '../../tools/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = process.env.R526_WEB_SITE || path.join(root, 'build/web');
export const demoFile = path.join(root, 'scripts/demo-radio.dat');

// The tool's path from the variable, or from a build of this checkout.
function tool(variable, name, folder) {
  const given = process.env[variable];
  const candidates = [given, path.join(root, 'build/dev/src', folder, name), path.join(root, 'build/test/src', folder, name)];
  const found = candidates.find((candidate) => candidate && existsSync(candidate));
  if (!found) throw new Error(`${name} is not built (set ${variable} to it)`);
  return found;
}

export const cli = () => tool('R526_CLI', 'r526-cli', 'cli');
export const sim = () => tool('R526_SIM', 'r526-sim', 'sim');

// The grid the desktop shows for a data file, from the command-line tool's show.
export function desktopGrid(file, language) {
  return JSON.parse(execFileSync(cli(), ['show', file, '--lang', language, '--json'], { encoding: 'utf8' })).grid;
}

export function scratchFolder() {
  const folder = mkdtempSync(path.join(tmpdir(), 'r526-web-test-'));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// The relay: each WebSocket on /relay is one opening of the stand-in serial port. Its first
// message gives the line options; every other message is bytes for the radio, and what the radio
// sends comes back as binary messages.
function attachRelay(server, state) {
  const sockets = new WebSocketServer({ server, path: '/relay' });
  sockets.on('connection', (socket) => {
    const device = state.device;
    if (!device) {
      socket.close(1011, 'no radio');
      return;
    }
    let fd = null;
    let reader = null;
    socket.on('message', (data, binary) => {
      if (!binary) {
        const options = JSON.parse(data.toString());
        const stopBits = options.stopBits === 2 ? 'cstopb' : '-cstopb';
        execFileSync('stty', ['-F', device, 'raw', '-echo', String(options.baudRate), `cs${options.dataBits}`, stopBits, '-parenb']);
        fd = openSync(device, 'r+');
        reader = new tty.ReadStream(fd);
        reader.setRawMode(true);
        reader.on('data', (chunk) => socket.send(chunk, { binary: true }));
        // The device vanished (a hang-up): the page's port loses its connection, as when a cable is pulled.
        reader.on('error', () => socket.close());
        reader.on('close', () => socket.close());
        socket.send(JSON.stringify({ opened: true }));
        return;
      }
      if (fd !== null) writeSync(fd, data);
    });
    socket.on('close', () => {
      if (reader) reader.destroy();
      else if (fd !== null) closeSync(fd);
    });
  });
  return sockets;
}

// Runs r526-sim on a memory file; resolves with its device path once it serves.
export function startSim(memoryFile, faults = []) {
  const child = spawn(sim(), ['--file', memoryFile, ...faults], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.stdout.once('data', (chunk) => resolve({ device: chunk.toString().trim().split('\n')[0], stop: () => child.kill('SIGTERM'), child }));
  });
}

// A stand-in for the browser's serial API over the relay, put into the page before its own scripts.
function fakeSerial() {
  class RelayPort {
    getInfo() {
      return {};
    }
    async open(options) {
      this.socket = new WebSocket(`ws://${location.host}/relay`);
      this.socket.binaryType = 'arraybuffer';
      await new Promise((resolve, reject) => {
        this.socket.onopen = resolve;
        this.socket.onerror = () => reject(new Error('the relay is not there'));
      });
      this.socket.send(JSON.stringify(options));
      await new Promise((resolve) => {
        this.socket.onmessage = () => resolve();
      });
      const socket = this.socket;
      this.readable = new ReadableStream({
        start(controller) {
          socket.onmessage = (event) => controller.enqueue(new Uint8Array(event.data));
          socket.onclose = () => {
            try {
              controller.error(new Error('The device has been lost.'));
            } catch {}
          };
        },
        cancel() {},
      });
      this.writable = new WritableStream({
        write(chunk) {
          socket.send(chunk);
        },
      });
    }
    async close() {
      this.socket.close();
      this.readable = null;
      this.writable = null;
    }
  }
  const port = new RelayPort();
  Object.defineProperty(Navigator.prototype, 'serial', {
    configurable: true,
    get: () => ({ requestPort: async () => port, getPorts: async () => [port] }),
  });
}

// A browser on the served site. options.serial: 'relay' puts the stand-in serial API in every page,
// 'none' takes the serial API away.
export async function openBrowser() {
  const state = { device: null };
  const server = await startServer(site, 0);
  const relay = attachRelay(server, state);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.R526_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--lang=en-US'],
  });
  const downloads = scratchFolder();
  return {
    base,
    browser,
    state,
    downloads: downloads.folder,
    async page(query = '', { serial } = {}) {
      const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads.folder } });
      await context.overridePermissions(base.slice(0, -1), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 860 });
      page.outside = [];
      page.errors = [];
      page.on('request', (request) => {
        if (!request.url().startsWith(base) && !request.url().startsWith('data:') && !request.url().startsWith('blob:')) page.outside.push(request.url());
      });
      page.on('pageerror', (error) => page.errors.push(error.message));
      // Console errors include what the Content-Security-Policy refused.
      page.on('console', (entry) => {
        if (entry.type() === 'error') page.errors.push(entry.text());
      });
      // Saving goes to downloads here: the save dialog of the File System Access API needs a person.
      await page.evaluateOnNewDocument(() => {
        delete window.showSaveFilePicker;
      });
      if (serial === 'relay') await page.evaluateOnNewDocument(fakeSerial);
      if (serial === 'none') {
        await page.evaluateOnNewDocument(() => {
          delete Navigator.prototype.serial;
        });
      }
      await page.goto(base + query);
      await page.waitForSelector('body[data-ready]');
      page.closeContext = () => context.close();
      return page;
    },
    async close() {
      await browser.close();
      relay.close();
      server.close();
      downloads.remove();
    },
  };
}

export async function gridOf(page) {
  return page.$$eval('#ChannelGrid tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
}

export async function click(page, id) {
  await page.$eval(`#${id}`, (element) => element.click());
}

// The text of the message box once it shows; pressing its button number `answer` closes it.
export async function message(page, answer = 0, timeout = 30000) {
  await page.waitForSelector('#MsgBox[open]', { timeout });
  const text = await page.$eval('#MsgBoxText', (element) => element.textContent);
  if (process.env.R526_TEST_TRACE) console.log('message:', text);
  await page.$eval('#MsgBox', (box) => (box.dataset.answered = 'yes'));
  await page.click(`#MsgBoxButton_${answer}`);
  // Closed, or already showing the next message.
  await page.waitForFunction(() => {
    const box = document.getElementById('MsgBox');
    return !box.open || box.dataset.answered !== 'yes';
  });
  return text;
}

// File > Open of a file; unless told not to, waits until the page shows it (its name in the title).
export async function openDataFile(page, file, { shown = true } = {}) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), click(page, 'MnuFileOpen')]);
  await chooser.accept([file]);
  if (shown) await page.waitForFunction((name) => document.title.endsWith(`[FileName: ${name}]`), {}, path.basename(file));
}

export async function chooseFile(page, id, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), click(page, id)]);
  await chooser.accept([file]);
}

// Waits for a finished download of that name in the downloads folder.
export async function downloaded(folder, name) {
  const file = path.join(folder, name);
  for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
  if (!existsSync(file)) throw new Error(`${name} was not downloaded`);
  return file;
}
