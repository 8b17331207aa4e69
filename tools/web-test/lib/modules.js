// The npm packages live outside the source tree (tools/test-web installs them under
// build/web-test/node_modules); ANTSWARM_WEB_TEST_MODULES names that folder's parent.
import { createRequire } from 'node:module';
import path from 'node:path';

const home = process.env.ANTSWARM_WEB_TEST_MODULES;
if (!home) {
    throw new Error('ANTSWARM_WEB_TEST_MODULES is not set: run tools/test-web, which installs the packages');
}
const require = createRequire(path.join(path.resolve(home), 'package.json'));

export const { chromium } = require('playwright-core');
export const { PNG } = require('pngjs');
