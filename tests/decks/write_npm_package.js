// Writes an Anki package with the npm package anki-apkg-export (the older schema), from the
// cards given as JSON: [[front, back], ...]. Usage: node write_npm_package.js CARDS.json OUT.apkg
const fs = require('fs');
const AnkiExport = require('anki-apkg-export').default;
const cards = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const apkg = new AnkiExport('Marbelin test deck');
for (const [front, back] of cards)
  apkg.addCard(front, back);
apkg.save()
  .then(zip => fs.writeFileSync(process.argv[3], zip, 'binary'))
  .catch(e => { console.error(e); process.exit(1); });
