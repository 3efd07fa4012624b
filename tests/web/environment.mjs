// environment.mjs: what every case of the browser tests shares: the served page's
// address, the native host's runs, the files the cases start from.
export const env = {};
