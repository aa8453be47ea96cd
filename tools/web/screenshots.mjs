// Remakes the browser edition's screenshots in both languages: the demo radio read, a channel
// edited, a safe write "Written and verified.", a backup opened again, a channel list imported and
// the report. Usage: node tools/web/screenshots.mjs OUT_FOLDER (scripts/web --screenshots)
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { click, message, openBrowser, scratchFolder } from '../../tests/web/harness.mjs';

const out = path.resolve(process.argv[2] || 'docs/screenshots/web');
mkdirSync(out, { recursive: true });
const scratch = scratchFolder();
const list = path.join(scratch.folder, 'repeaters.csv');
writeFileSync(
  list,
  'Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,Power\r\n' +
    '1,,439.875,-,7.6,Tone,88.5,88.5,023,NN,FM,High\r\n' +
    '2,,438.650,-,7.6,TSQL,123.0,123.0,023,NN,NFM,High\r\n' +
    '3,,446.09375,,0,DTCS,88.5,88.5,754,NN,NFM,Low\r\n' +
    '4,,433.500,,0,,88.5,88.5,023,NN,FM,Low\r\n'
);

const web = await openBrowser();
async function shot(page, name, language) {
  await page.screenshot({ path: path.join(out, `${name}-${language}.png`) });
  console.log(`${name}-${language}.png`);
}
async function waitMessage(page) {
  await page.waitForSelector('#MsgBox[open]', { timeout: 60000 });
}
// Presses the message box's button (the first unless told), closed or followed by the next message.
const answer = (page, button = 0) => message(page, button);

try {
  for (const language of ['en', 'zh']) {
    const page = await web.page(`?demo&lang=${language}`);
    await click(page, 'MnuProgramRead');
    await page.waitForSelector('#frmClone[open]');
    await page.click('#CmdBegin');
    await page.waitForFunction(() => document.getElementById('prgPercent').value >= 40);
    await shot(page, 'web-demo-reading', language);
    await waitMessage(page);
    await shot(page, 'web-demo-read', language);
    await answer(page);

    await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(2)');
    await page.keyboard.type('446.1');
    await page.keyboard.press('Enter');
    await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(4)');
    await page.$eval('#CboChannel_0', (input) => (input.value = '67'));
    await page.keyboard.press('Enter');
    await page.click('#ChannelGrid tr:nth-child(7) td:nth-child(6)');
    await shot(page, 'web-channel-edited', language);
    await page.keyboard.press('Escape');

    await click(page, 'MnuProgramWrite');
    await page.waitForSelector('#frmClone[open]');
    await page.click('#CmdBegin');
    await page.waitForFunction(() => document.getElementById('prgPercent').value >= 50);
    await shot(page, 'web-safe-writing', language);
    await waitMessage(page);
    await shot(page, 'web-safe-write', language);
    await answer(page);

    await click(page, 'MnuProgramBackups');
    await page.waitForSelector('#cmdBackupOpen_1');
    await page.click('#cmdBackupOpen_1');
    await waitMessage(page);
    await answer(page, 1); // do not save the edited image
    await waitMessage(page);
    await shot(page, 'web-backup-restored', language);
    await answer(page);

    await click(page, 'MnuFileNew');
    await waitMessage(page);
    await answer(page);
    const [chooser] = await Promise.all([page.waitForFileChooser(), click(page, 'MnuFileImportChannels')]);
    await chooser.accept([list]);
    await waitMessage(page);
    await answer(page); // replace the channels of the modified image
    await waitMessage(page);
    await shot(page, 'web-csv-imported', language);
    await answer(page);

    await click(page, 'MnuFilePreview');
    await page.waitForSelector('#Picture3 svg');
    const preview = await page.$('#FrmPreview');
    await preview.screenshot({ path: path.join(out, `web-report-${language}.png`) });
    console.log(`web-report-${language}.png`);
    await page.closeContext();
  }
} finally {
  await web.close();
  scratch.remove();
}
